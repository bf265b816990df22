#!/usr/bin/env python3
"""The menu and in-game UI templates and their pictures.

    python3 tools/previews/ui.py            writes them
    python3 tools/previews/ui.py --check    exit 1 unless the committed files match

Writes, under assets/UIResources/:
    InGameUI.json               the UI root (canvas, UIManager) with everything below
    MenuPanel.json              the main menu (MenuPanelManager): front screen, rating, settings
    ChangerMapPanel.json        the map chooser (one button per map, thumbnails from MapPreviewArt)
    SetBlockPanel.json          the block editor's bar (SetBlockManager) and palette (PalettePanel)
    PaletteTab.json             one group tab of the palette, made per group
    PaletteCard.json            one entry card of the palette (picture, name), made per card
    MapLibraryPanel.json        the map library (MapLibraryPanel): name and file fields, slots
    MapLibrarySlot.json         one slot card of the library (preview, name), made per slot
    WarringShowInterPopup.json  the ad confirmation popup
    TransferCover.json          the sliding cover (ChangerSceneImage)
    DirectionArrow.json         the aim arrow of the drag skills
    StartTutorialPanel.json     the first-time hints' overlay and hands (TutorialManager)
    C4Bomb.json                 the picture of a charge in the C4 hint
    MenuArt/*.svg               icons, cover and backdrop pictures
The skill bar (SkillBar.json) and the attack circle (AttackCircle.json) are embedded,
not written here.

Layout: reference resolution 1820 x 1080; the canvas uses the "expand" mode, so that
whole area is on screen at every aspect and corner-anchored controls move out to the
corners. Sizes leave room for the largest UI scale (x1.4 on the scaled controls).
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import generated  # noqa: E402
ART = "UIResources/MenuArt/"
MAP_COUNT = 20

# Palette (RGBA floats).
WHITE = [0.96, 0.97, 1.0, 1]
MUTED = [0.66, 0.71, 0.80, 1]
ACCENT = [0.98, 0.64, 0.18, 1]
CARD = [0.07, 0.09, 0.14, 1]
CARD_HEAD = [0.11, 0.14, 0.21, 1]
DIM = [0.0, 0.01, 0.03, 0.66]
HUD = [0.07, 0.09, 0.13, 0.86]
GREEN = [0.17, 0.68, 0.36, 1]
ORANGE = [0.93, 0.50, 0.13, 1]
BLUE = [0.22, 0.47, 0.86, 1]
SLATE = [0.17, 0.21, 0.29, 1]
RED = [0.80, 0.24, 0.24, 1]
TRACK = [0.24, 0.27, 0.34, 1]
COVER = [0.05, 0.08, 0.19, 1]


# ---------------------------------------------------------------- node helpers

def rt(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amin if amax is None else amax
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rt((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def node(name, rect, comps=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [rect] + list(comps)
    if children:
        n["children"] = list(children)
    return n


def text(name, rect, s, size=36, color=WHITE, bold=False, align="center"):
    return node(name, rect, [{"type": "Text", "text": s, "fontSize": size, "color": color, "bold": bold,
                              "alignment": align}])


def image(name, rect, sprite=None, color=WHITE, hits=False, radius=0, children=(), active=True, aspect=False):
    c = {"type": "Image", "color": color, "raycastTarget": hits}
    if sprite:
        c["sprite"] = ART + sprite
        if aspect:
            c["preserveAspect"] = True
    if radius:
        c["cornerRadius"] = radius
    return node(name, rect, [c], children, active)


def panel(name, rect, color=CARD, radius=28, children=(), active=True, hits=None):
    c = {"type": "Panel", "color": color, "cornerRadius": radius}
    if hits is not None:
        c["raycastTarget"] = hits
    return node(name, rect, [c], children, active)


def button(name, rect, color=BLUE, label=None, icon=None, radius=None, font=40, icon_inset=22, children=(),
           active=True, label_color=WHITE):
    c = {"type": "Button", "color": color}
    if radius is not None:
        c["cornerRadius"] = radius
    kids = []
    if icon and label:
        kids.append(image("Icon", rt((0, 0.5), pivot=(0, 0.5), pos=(26, 0), size=(60, 60)), icon, aspect=True))
        kids.append(text("Label", rt((0, 0), (1, 1), pos=(34, 0), size=(-68, 0)), label, font, label_color, True))
    elif icon:
        kids.append(image("Icon", stretch(icon_inset), icon, aspect=True))
    elif label:
        kids.append(text("Label", stretch(), label, font, label_color, True))
    return node(name, rect, [c], kids + list(children), active)


def dim(name="Dim"):
    return image(name, stretch(), color=DIM, hits=True)


# ---------------------------------------------------------------- pictures

def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def skyline(w, h, seed, fill, windows=None, opacity=1.0):
    """A row of towers along the bottom of a w x h picture (deterministic)."""
    import random
    rng = random.Random(seed)
    parts, lit = [], []
    x = -6.0
    while x < w + 6:
        bw = rng.uniform(60, 150)
        bh = rng.uniform(0.35, 0.95) * h
        top = h - bh
        parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f"/>' % (x, top, bw + 1, bh))
        if rng.random() < 0.3:
            parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f"/>'
                         % (x + bw * 0.42, top - 30, bw * 0.16, 31))
        if windows:
            wy = top + 22
            while wy < h - 30:
                wx = x + 14
                while wx < x + bw - 22:
                    if rng.random() < 0.22:
                        lit.append('<rect x="%.1f" y="%.1f" width="12" height="16"/>' % (wx, wy))
                    wx += 26
                wy += 34
        x += bw + rng.uniform(4, 20)
    out = '<g fill="%s" opacity="%s">%s</g>' % (fill, opacity, "".join(parts))
    if windows:
        out += '<g fill="%s" opacity="0.85">%s</g>' % (windows, "".join(lit))
    return out


STAR = "M64 8 L80 44 L119 48 L89 74 L98 113 L64 93 L30 113 L39 74 L9 48 L48 44 Z"


def pictures():
    s = '<g fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round">%s</g>'
    art = {
        "Home": svg(128, 128, '<path fill="#ffffff" fill-rule="evenodd" d="M64 14 L118 60 L104 60 L104 112 '
                              'L24 112 L24 60 L10 60 Z M54 112 L54 80 L74 80 L74 112 Z"/>'),
        "Map": svg(128, 128, '<path fill="#ffffff" d="M10 28 L44 16 L84 30 L118 18 L118 100 L84 112 L44 98 '
                             'L10 110 Z" opacity="0.35"/>'
                             + s % (7, '<path d="M10 28 L44 16 L84 30 L118 18 L118 100 L84 112 L44 98 L10 110 Z"/>'
                                       '<path d="M44 16 L44 98"/><path d="M84 30 L84 112"/>')
                             + '<circle cx="64" cy="52" r="14" fill="#f5a12e"/>'
                               '<path d="M52 58 L64 82 L76 58 Z" fill="#f5a12e"/>'),
        "Editor": svg(128, 128, '<rect x="40" y="40" width="48" height="48" rx="6" fill="#f5a12e"/>'
                                + s % (8, '<path d="M64 6 L64 34"/><path d="M64 94 L64 122"/>'
                                          '<path d="M6 64 L34 64"/><path d="M94 64 L122 64"/>'
                                          '<path d="M52 18 L64 6 L76 18"/><path d="M52 110 L64 122 L76 110"/>'
                                          '<path d="M18 52 L6 64 L18 76"/><path d="M110 52 L122 64 L110 76"/>')),
        "Library": svg(128, 128, '<rect x="14" y="30" width="62" height="84" rx="8" fill="#ffffff" opacity="0.35"/>'
                                 '<rect x="30" y="18" width="62" height="84" rx="8" fill="#ffffff" opacity="0.6"/>'
                                 '<rect x="46" y="6" width="68" height="90" rx="8" fill="#ffffff"/>'
                                 '<path fill="#f5a12e" d="M54 84 L54 58 L66 46 L66 34 L78 34 L78 52 L90 52 L90 40 '
                                 'L104 40 L104 84 Z"/>'
                                 '<rect x="54" y="84" width="50" height="4" fill="#f5a12e"/>'),
        "Gear": svg(128, 128, '<path fill="#ffffff" fill-rule="evenodd" d="%s M64 44 A20 20 0 1 0 64.01 44 Z"/>'
                    % gear_path()),
        "Reset": svg(128, 128, s % (12, '<path d="M104 64 A40 40 0 1 1 92 35"/>')
                     + '<path fill="#ffffff" d="M80 12 L116 22 L98 52 Z"/>'),
        "Undo": svg(128, 128, s % (12, '<path d="M38 52 H78 A26 26 0 0 1 78 104 H46"/>')
                    + '<path fill="#ffffff" d="M12 52 L44 24 L44 80 Z"/>'),
        "EyeOn": svg(128, 128, s % (9, '<path d="M8 64 Q64 4 120 64 Q64 124 8 64 Z"/>')
                     + '<circle cx="64" cy="64" r="18" fill="#ffffff"/>'),
        "EyeOff": svg(128, 128, s % (9, '<path d="M8 64 Q64 4 120 64 Q64 124 8 64 Z"/>')
                      + '<circle cx="64" cy="64" r="18" fill="#ffffff" opacity="0.5"/>'
                      + s % (11, '<path d="M20 112 L108 16"/>')),
        "StarLit": svg(128, 128, '<path fill="#ffc83a" stroke="#c9861a" stroke-width="5" stroke-linejoin="round" '
                                 'd="%s"/><path fill="#fff2b0" opacity="0.6" d="M64 22 L74 46 L64 44 Z"/>' % STAR),
        "StarUnlit": svg(128, 128, '<path fill="#2c3342" stroke="#566075" stroke-width="5" stroke-linejoin="round" '
                                   'd="%s"/>' % STAR),
        "StarIcon": svg(128, 128, '<path fill="#ffffff" d="%s"/>' % STAR),
        "Close": svg(128, 128, s % (16, '<path d="M34 34 L94 94"/><path d="M94 34 L34 94"/>')),
        "Play": svg(128, 128, '<path fill="#ffffff" stroke="#ffffff" stroke-width="10" stroke-linejoin="round" '
                              'd="M36 22 L106 64 L36 106 Z"/>'),
        "Pause": svg(128, 128, '<rect x="30" y="22" width="24" height="84" rx="6" fill="#ffffff"/>'
                               '<rect x="74" y="22" width="24" height="84" rx="6" fill="#ffffff"/>'),
        "Step": svg(128, 128, '<path fill="#ffffff" stroke="#ffffff" stroke-width="8" stroke-linejoin="round" '
                              'd="M24 26 L84 64 L24 102 Z"/><rect x="88" y="24" width="18" height="80" rx="5" '
                              'fill="#ffffff"/>'),
        "Power": svg(128, 128, s % (12, '<path d="M40 34 A38 38 0 1 0 88 34"/><path d="M64 12 L64 62"/>')),
        "Detonator": svg(128, 128, '<rect x="22" y="58" width="84" height="56" rx="8" fill="#ffffff"/>'
                                   '<rect x="58" y="24" width="12" height="36" fill="#ffffff"/>'
                                   '<rect x="36" y="16" width="56" height="14" rx="5" fill="#ffffff"/>'
                                   '<circle cx="46" cy="86" r="9" fill="#e23b3b"/>'),
        "Spinner": svg(128, 128, s % (12, '<path d="M64 14 A50 50 0 1 1 16 76"/>')),
        "Hand": svg(128, 128, '<path fill="#ffffff" d="M48 60 L48 18 A9 9 0 0 1 66 18 L66 52 L70 52 L70 40 '
                              'A9 9 0 0 1 88 40 L88 56 A9 9 0 0 1 104 58 L104 88 Q104 118 74 118 L62 118 '
                              'Q44 118 34 100 L18 74 A9 9 0 0 1 32 64 Z"/>'),
        "TutorialHand": tutorial_hand(),
        "ArrowDot": svg(64, 64, '<circle cx="32" cy="32" r="26" fill="#ffffff" stroke="#e23b3b" stroke-width="8"/>'),
        "ArrowHead": svg(96, 96, '<path fill="#e23b3b" stroke="#ffffff" stroke-width="6" stroke-linejoin="round" '
                                 'd="M8 10 L90 48 L8 86 L26 48 Z"/>'),
        "CoverSkyline": svg(1820, 460, skyline(1820, 460, 7, "#101a3a", None, 1.0)
                            + skyline(1820, 360, 11, "#070c1f", "#f6c35a", 1.0).replace(
                                '<g fill="#070c1f"', '<g transform="translate(0 100)" fill="#070c1f"').replace(
                                '<g fill="#f6c35a"', '<g transform="translate(0 100)" fill="#f6c35a"')),
    }
    return {"assets/" + ART + name + ".svg": body for name, body in art.items()}


def tutorial_hand():
    """A gloved hand pointing down, its fingertip at (64, 192) of the 160 x 200 picture
    (the pivot of "handImage"), with a tap ring round the tip. Drawn pointing up, then
    flipped, so that it hangs above buttons at the bottom of the screen."""
    ink = 'stroke="#1b2233" stroke-width="6" stroke-linejoin="round"'
    body = ('<g fill="#000000" opacity="0.22" transform="translate(8 -8)">'
            '<rect x="50" y="8" width="28" height="110" rx="14"/><rect x="40" y="86" width="104" height="92" rx="30"/>'
            '</g>'
            '<g fill="#ffffff" %s>' % ink
            + '<ellipse cx="44" cy="128" rx="16" ry="28" transform="rotate(-24 44 128)"/>'
              '<rect x="40" y="86" width="104" height="92" rx="30"/>'
              '<rect x="50" y="8" width="28" height="110" rx="14"/>'
              '<rect x="78" y="80" width="24" height="46" rx="12"/>'
              '<rect x="100" y="86" width="22" height="42" rx="11"/>'
              '<rect x="120" y="94" width="20" height="38" rx="10"/>'
              '</g>'
              '<path d="M58 26 L58 70" stroke="#dfe4ee" stroke-width="6" stroke-linecap="round"/>'
              '<path d="M52 150 Q92 166 132 146" fill="none" stroke="#dfe4ee" stroke-width="6" stroke-linecap="round"/>'
              '<rect x="54" y="170" width="82" height="26" rx="8" fill="#f5a12e" %s/>' % ink)
    return svg(160, 200,
               '<circle cx="64" cy="186" r="30" fill="none" stroke="#f5a12e" stroke-width="5" opacity="0.6"/>'
               '<g transform="translate(0 200) scale(1 -1)">%s</g>' % body)


def gear_path():
    import math
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = 56 if (i % 4) in (1, 2) else 42
        pts.append("%.1f %.1f" % (64 + r * math.cos(a), 64 + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


# ---------------------------------------------------------------- menu

def slider_row(prefix, title, y, title_name=None):
    """Title | slider | value; the texts are scaled by the UI scale about their centres."""
    return [
        text(title_name or prefix + "TitleText", rt(pos=(-350, y), size=(260, 64)), title, 38, WHITE, True, "left"),
        node(prefix + "Slider", rt(pos=(60, y), size=(440, 56)),
             [{"type": "Slider", "trackColor": TRACK, "fillColor": ACCENT, "knobColor": WHITE}]),
        text(prefix + "Text", rt(pos=(420, y), size=(110, 64)), "60", 42, ACCENT, True),
    ]


def switch_row(name, label, box, y):
    """A whole-row toggle: label on the left, a switch box on the right whose "Check"
    child (the toggle's checkmark) is the lit state."""
    check = panel("Check", stretch(), GREEN, 35, [
        panel("KnobOn", rt((1, 0.5), pivot=(1, 0.5), pos=(-7, 0), size=(56, 56)), WHITE, 28)])
    box_node = panel(box, rt(pos=(300, 0), size=(140, 70)), TRACK, 35, [
        panel("KnobOff", rt((0, 0.5), pivot=(0, 0.5), pos=(7, 0), size=(56, 56)), [0.78, 0.8, 0.85, 1], 28),
        check])
    return node(name, rt(pos=(0, y), size=(860, 86)),
                [{"type": "Toggle", "isOn": True,
                  "checkmark": "SettingPanel/Card/VideoPanel/%s/%s/Check" % (name, box)}],
                [text(label[0], rt(pos=(-300, 0), size=(360, 64)), label[1], 38, WHITE, False, "left"), box_node])


def menu_panel():
    play = node("PlayButton", rt(pos=(0, -292), size=(400, 120)), [], [
        button("PlayButton", stretch(), GREEN, "PLAY", "Play", radius=60, font=58)])
    corner = 40 + 65
    screen = node("MenuScreen", stretch(), [], [
        image("Backdrop", stretch(), color=[0.03, 0.05, 0.11, 1], hits=True),
        image("Skyline", rt((0, 0), (1, 0), (0.5, 0), size=(0, 420)), "CoverSkyline", [0.62, 0.66, 0.9, 0.75]),
        text("TitleText", rt(pos=(0, 428), size=(1100, 140)), "KESTRUNE", 132, WHITE, True),
        text("SubtitleText", rt(pos=(0, 330), size=(1000, 46)), "CITY DESTRUCTION SANDBOX", 34, ACCENT, True),
        panel("PreviewFrame", rt(pos=(0, 40), size=(768, 440)), [0.02, 0.03, 0.06, 0.96], 24, [
            node("MapPreviewParent", stretch(12))]),
        play,
        button("SettingButton", rt((0, 0), pivot=(0.5, 0.5), pos=(corner, corner), size=(130, 130)), SLATE,
               icon="Gear", radius=34),
        button("OpenRatePanelButton", rt((0, 0), pivot=(0.5, 0.5), pos=(corner + 190, corner), size=(130, 130)),
               SLATE, icon="StarIcon", radius=34),
        button("ExitButton", rt((1, 0), pivot=(0.5, 0.5), pos=(-corner, corner), size=(130, 130)), RED,
               icon="Power", radius=34),
        cover("transferImageInMenu", stretch(), loading=True),
    ])

    stars = [button("Star%d" % (i + 1), rt(size=(110, 110)), WHITE, children=[
        image("Lit", stretch(), "StarLit", aspect=True)]) for i in range(5)]
    for s in stars:  # the unlit picture is the button's own image
        s["components"][1] = {"type": "Button"}
        s["components"].insert(1, {"type": "Image", "sprite": ART + "StarUnlit", "preserveAspect": True})
    rate = node("RateUsPanel", stretch(), [], [
        dim(),
        panel("Card", rt(size=(940, 580)), CARD, 36, [
            text("TitleText", rt((0.5, 1), pos=(0, -86), size=(660, 70)), "ENJOYING KESTRUNE?", 54, WHITE, True),
            text("HintText", rt((0.5, 1), pos=(0, -156), size=(760, 44)), "Tap the stars to rate the game", 32,
                 MUTED),
            node("StarGroup", rt(pos=(0, 10), size=(640, 120)),
                 [{"type": "GridLayout", "cellSize": [110, 110], "spacing": [18, 0], "columns": 5,
                   "alignment": "middleCenter"}], stars),
            button("RateButton", rt((0.5, 0), pos=(0, 100), size=(340, 100)), ORANGE, "RATE NOW", radius=50,
                   font=44),
            button("CloseRateUsButton", rt((1, 1), pos=(-62, -62), size=(84, 84)), SLATE, icon="Close",
                   radius=42, icon_inset=20),
        ]),
    ], active=False)

    audio = node("AudioPanel", stretch(), [], slider_row("EffectVolume", "Effects", 40, "EffectAudioTitleText")
                 + slider_row("ButtonVolume", "Buttons", -100, "ButtonAudioTitleText")
                 + [image("TabMark", rt(pos=(-190, 128), size=(220, 8)), color=ACCENT, radius=4)])
    video = node("VideoPanel", stretch(), [], slider_row("UIScale", "UI size", 64, "UIScaleTittleText")
                 + [switch_row("EffectToggle", ("EffectLabel", "Visual effects"), "EffectBox", -46),
                    switch_row("FireToggle", ("FireLabel", "Fire effects"), "FireBox", -156),
                    image("TabMark", rt(pos=(190, 128), size=(220, 8)), color=ACCENT, radius=4)],
                 active=False)
    saving = panel("SavingProcessImage", stretch(), [0.04, 0.05, 0.09, 0.94], 36, [
        image("Spinner", rt(pos=(0, 40), size=(110, 110)), "Spinner", ACCENT, aspect=True),
        text("SavingText", rt(pos=(0, -60), size=(600, 60)), "Saving settings", 44, WHITE, True),
    ], active=False, hits=True)
    settings = node("SettingPanel", stretch(), [], [
        dim(),
        panel("Card", rt(size=(1180, 780)), CARD, 36, [
            panel("Header", rt((0, 1), (1, 1), (0.5, 1), size=(0, 120)), CARD_HEAD, 36),
            panel("HeaderBase", rt((0, 1), (1, 1), (0.5, 1), pos=(0, -60), size=(0, 60)), CARD_HEAD, 0),
            text("HeaderText", rt((0.5, 1), pos=(0, -62), size=(600, 80)), "SETTINGS", 58, WHITE, True),
            audio,
            video,
            button("AudioButton", rt((0.5, 1), pos=(-190, -196), size=(260, 80)), SLATE, "AUDIO", radius=40,
                   font=38),
            button("VideoButton", rt((0.5, 1), pos=(190, -196), size=(260, 80)), SLATE, "VIDEO", radius=40,
                   font=38),
            button("SaveSettingButton", rt((0.5, 0), pos=(0, 86), size=(300, 96)), GREEN, "SAVE", radius=48,
                   font=46),
            button("CloseSettingButton", rt((1, 1), pos=(-62, -60), size=(84, 84)), SLATE, icon="Close",
                   radius=42, icon_inset=20),
            saving,
        ]),
    ], active=False)
    return node("MenuPanel", stretch(), [{"type": "MenuPanelManager"}], [screen, rate, settings])


def cover(name, rect, loading=False):
    kids = [
        image("Skyline", rt((0, 0), (1, 0), (0.5, 0), size=(0, 460)), "CoverSkyline"),
        text("Logo", rt(pos=(0, 120), size=(1000, 150)), "KESTRUNE", 120, [0.85, 0.89, 1, 0.9], True),
    ]
    if loading:  # shown by the menu while the start-up preload takes a while
        kids.append(node("LoadingProgress", rt(pos=(0, -40), size=(640, 120)), [], [
            image("LoadingBar", rt((0.5, 1), pivot=(0.5, 1), size=(640, 18)), color=TRACK, radius=9, children=[
                image("LoadingBarFill", rt((0, 0), (0, 1), pivot=(0, 0.5), size=(0, 0)), color=ACCENT, radius=9),
            ]),
            text("LoadingText", rt((0.5, 0), pivot=(0.5, 0), size=(600, 60)), "Loading 0 %", 34, MUTED),
        ], active=False))
    return image(name, rect, color=COVER, hits=True, children=kids)


# ---------------------------------------------------------------- in-game

def hud():
    cell = 112
    left = node("LeftGroup", rt((0, 1), pivot=(0, 1), pos=(28, -28), size=(cell, 5 * cell + 4 * 16)),
                [{"type": "GridLayout", "cellSize": [cell, cell], "spacing": [0, 16], "columns": 1}], [
        button("HomeButton", rt(), HUD, icon="Home", radius=30),
        button("ChangerMapButton", rt(), HUD, icon="Map", radius=30),
        button("setUpBlockButton", rt(), HUD, icon="Editor", radius=30),
        node("SettingCell", rt(), [], [button("SettingButton", stretch(), HUD, icon="Gear", radius=30)]),
        button("MapLibraryButton", rt(), HUD, icon="Library", radius=30),
    ])
    hide = node("HideUIButton", rt((1, 1), pivot=(1, 1), pos=(-28, -28), size=(cell, cell)),
                [{"type": "Button", "color": HUD, "cornerRadius": 30}], [
        image("On", stretch(22), "EyeOn", aspect=True),
        image("Off", stretch(22), "EyeOff", aspect=True, active=False),
    ])
    reset = button("ResetMapButton", rt((1, 1), pos=(-28 - cell / 2, -248), size=(cell, cell)), HUD, icon="Reset",
                   radius=30)
    time = node("TimeControlGroup", rt((1, 1), (1, 1), (1, 1), pos=(-28, -332), size=(cell, 2 * cell + 16)), [], [
        button("TimePauseButton", rt((0.5, 1), pivot=(0.5, 1), size=(cell, cell)), HUD, radius=30, children=[
            image("PauseIcon", stretch(24), "Pause", aspect=True),
            image("PlayIcon", stretch(24), "Play", aspect=True, active=False)]),
        button("TimeSpeedButton", rt((0.5, 0), pivot=(0.5, 0), size=(cell, cell)), HUD, label="1x", radius=30,
               font=34),
        panel("TimeSpeedMenu", rt((0, 0), pivot=(1, 0), pos=(-16, 0), size=(5 * 120 + 4 * 10 + 24, cell)), HUD, 30,
              [node("Row", stretch(12), [{"type": "GridLayout", "cellSize": [120, cell - 24], "spacing": [10, 0],
                                          "columns": 5}],
                    [button("TimeSpeed%d" % i, rt(), SLATE, label=l, radius=22, font=32)
                     for i, l in enumerate(["0.25x", "0.5x", "1x", "2x"])]
                    + [button("TimeStepButton", rt(), SLATE, icon="Step", radius=22, icon_inset=18)])],
              active=False, hits=True),
    ])
    # Undo of the last skill uses, under the time controls (greyed while there is none).
    undo = button("UndoButton", rt((1, 1), (1, 1), (1, 1), pos=(-28, -588), size=(cell, cell)), HUD, icon="Undo",
                  radius=30)
    # Skill controls (the C4 trigger covers the C4 skill button): after the skill bar, drawn over it.
    skills = node("UIForSkills", stretch(), [], [
        button("TriggerC4Button", rt((1, 0), pos=(-120, 330), size=(120, 120)), RED, icon="Detonator", radius=60,
               active=False)])
    return node("mainUIInGame", stretch(), [], [left, hide, reset, time, undo, {"template": "UIResources/SkillBar"},
                                                skills])


def changer_map_panel():
    buttons = []
    for i in range(MAP_COUNT):
        n = i + 1
        buttons.append(node("MapButton%d" % n, rt(size=(272, 172)),
                            [{"type": "Button", "targetGraphic": "Card/MapContent/MapButton%d/Thumb#Image" % n}], [
            panel("Frame", stretch(), SLATE, 18),
            panel("Selected", stretch(), ACCENT, 18, active=False),
            {"name": "Thumb", "components": [rt((0, 0), (1, 1), size=(-16, -16)),
                                             {"type": "Image", "sprite": "UIResources/MapPreviewArt/Map%d" % n}]},
            panel("Badge", rt((0, 0), pivot=(0, 0), pos=(14, 14), size=(58, 44)), [0.03, 0.04, 0.08, 0.85], 12, [
                text("NumberText", stretch(), str(n), 30, WHITE, True)]),
        ]))
    return node("ChangerMapPanel", stretch(), [], [
        dim(),
        panel("Card", rt(size=(1560, 960)), CARD, 36, [
            text("TitleText", rt((0.5, 1), pos=(0, -64), size=(900, 80)), "CHOOSE A MAP", 56, WHITE, True),
            node("MapContent", rt(pos=(0, -44), size=(5 * 272 + 4 * 22, 4 * 172 + 3 * 22)),
                 [{"type": "GridLayout", "cellSize": [272, 172], "spacing": [22, 22], "columns": 5,
                   "alignment": "middleCenter"}], buttons),
            button("CloseChangerMapButton", rt((1, 1), pos=(-64, -64), size=(88, 88)), SLATE, icon="Close",
                   radius=44, icon_inset=20),
        ]),
    ], active=False)


def set_block_panel():
    edge = [0.32, 0.82, 1.0, 0.7]
    return node("SetBlockPanel", stretch(), [{"type": "SetBlockManager", "disableOnStart": True}], [
        image("EdgeTop", rt((0, 1), (1, 1), (0.5, 1), size=(0, 8)), color=edge),
        image("EdgeBottom", rt((0, 0), (1, 0), (0.5, 0), size=(0, 8)), color=edge),
        image("EdgeLeft", rt((0, 0), (0, 1), (0, 0.5), size=(8, 0)), color=edge),
        image("EdgeRight", rt((1, 0), (1, 1), (1, 0.5), size=(8, 0)), color=edge),
        panel("EditorBar", rt((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(1040, 116)), HUD, 34, [
            image("HandIcon", rt((0, 0.5), pivot=(0, 0.5), pos=(26, 0), size=(72, 72)), "Hand", ACCENT, aspect=True),
            text("EditorTitle", rt((0, 0.5), pivot=(0, 0.5), pos=(118, 22), size=(660, 44)), "BLOCK EDITOR", 34,
                 WHITE, True, "left"),
            text("EditorHint", rt((0, 0.5), pivot=(0, 0.5), pos=(118, -22), size=(660, 40)),
                 "World paused: drag any object to move it", 26, MUTED, False, "left"),
            button("closeSetBlockButton", rt((1, 0.5), pivot=(1, 0.5), pos=(-22, 0), size=(210, 80)), GREEN, "DONE",
                   radius=40, font=40),
        ]),
        palette_panel(),
    ])


PALETTE_COLUMNS = 3
PALETTE_TAB_SIZE = (132, 46)
PALETTE_CARD_SIZE = (132, 112)


def top_left(pos, size):
    return rt((0, 1), pivot=(0, 1), pos=pos, size=size)


def toggle_button(name, rect, color, label, font):
    """A button whose "Selected" child (under its label) shows that it is on."""
    return node(name, rect, [{"type": "Button", "color": color, "cornerRadius": 22}], [
        panel("Selected", stretch(), ACCENT, 22, active=False, hits=False),
        text("Label", stretch(), label, font, WHITE, True)])


def palette_tab():
    return node("PaletteTab", rt(size=PALETTE_TAB_SIZE), [{"type": "Button", "targetGraphic": "Frame#Panel"}], [
        panel("Frame", stretch(), SLATE, 14),
        panel("Selected", stretch(), BLUE, 14, active=False),
        text("Label", stretch(), "", 21, WHITE, True),
    ])


def palette_card():
    w, h = PALETTE_CARD_SIZE
    return node("PaletteCard", rt(size=PALETTE_CARD_SIZE), [{"type": "Button", "targetGraphic": "Frame#Panel"}], [
        panel("Frame", stretch(), SLATE, 16),
        panel("Selected", stretch(), ACCENT, 16, active=False),
        node("Icon", rt((0, 1), (1, 1), (0.5, 1), pos=(0, -8), size=(-20, h - 44)),
             [{"type": "Image", "color": WHITE, "raycastTarget": False, "preserveAspect": True}]),
        text("NameText", rt((0, 0), (1, 0), (0.5, 0), pos=(0, 4), size=(-8, 28)), "", 17, WHITE, True),
    ])


def palette_panel():
    """The palette at the bottom-left, under the editor's bar even at the largest UI scale."""
    cols = PALETTE_COLUMNS
    tw, th = PALETTE_TAB_SIZE
    cw, ch = PALETTE_CARD_SIZE
    gap = 6
    grid_w = cols * tw + (cols - 1) * gap
    tabs = node("PaletteTabs", top_left((16, -66), (grid_w, 4 * th + 3 * gap)),
                [{"type": "GridLayout", "cellSize": [tw, th], "spacing": [gap, gap], "columns": cols,
                  "alignment": "upperLeft"}])
    cards = node("PaletteCards", top_left((16, -278), (grid_w, 2 * ch + gap)),
                 [{"type": "GridLayout", "cellSize": [cw, ch], "spacing": [gap, gap], "columns": cols,
                   "alignment": "upperLeft"}])
    return node("PalettePanel", rt((0, 0), pivot=(0, 0), pos=(16, 16), size=(440, 630)),
                [{"type": "PalettePanel"}], [
        panel("PaletteBack", stretch(), HUD, 28, hits=True),
        text("PaletteTitle", top_left((20, -14), (148, 44)), "PALETTE", 28, WHITE, True, "left"),
        text("PaletteNoteText", top_left((180, -14), (244, 44)), "", 20, ACCENT, False, "left"),
        tabs,
        cards,
        button("PalettePrevButton", top_left((16, -516), (60, 44)), SLATE, "<", radius=22, font=34),
        text("PalettePageText", top_left((82, -516), (96, 44)), "1/1", 24, MUTED),
        button("PaletteNextButton", top_left((184, -516), (60, 44)), SLATE, ">", radius=22, font=34),
        toggle_button("PaletteRemoveButton", top_left((252, -516), (172, 44)), RED, "REMOVE", 24),
        button("PaletteRotateButton", top_left((16, -568), (200, 44)), BLUE, "TURN 90", radius=22, font=24),
        button("PaletteFineRotateButton", top_left((224, -568), (200, 44)), BLUE, "TURN 15", radius=22, font=24),
    ])


def text_field(name, rect, placeholder, max_length):
    """A text field with a small clear button ("<name>Clear") at its right end."""
    return node(name, rect, [{"type": "TextField", "color": [0.03, 0.04, 0.08, 1], "cornerRadius": 22,
                              "placeholder": placeholder, "maxLength": max_length, "textColor": WHITE,
                              "placeholderColor": MUTED}], [
        text("Value", rt((0, 0), (1, 1), pos=(-30, 0), size=(-108, 0)), "", 34, WHITE, False, "left"),
        button(name + "Clear", rt((1, 0.5), pivot=(1, 0.5), pos=(-12, 0), size=(64, 64)), SLATE, icon="Close",
               radius=32, icon_inset=18)])


LIBRARY_COLUMNS, LIBRARY_ROWS = 4, 2
SLOT_SIZE = (300, 200)


def map_library_slot():
    w, h = SLOT_SIZE
    return node("MapLibrarySlot", rt(size=SLOT_SIZE), [{"type": "Button", "targetGraphic": "Frame#Panel"}], [
        panel("Frame", stretch(), SLATE, 18),
        panel("Selected", stretch(), ACCENT, 18, active=False),
        image("Preview", rt((0, 1), (1, 1), (0.5, 1), pos=(0, -10), size=(-20, h - 66)), color=[0.12, 0.16, 0.24, 1],
              radius=10),
        text("NameText", rt((0, 0), (1, 0), (0.5, 0), pos=(0, 8), size=(-28, 44)), "", 28, WHITE, True),
    ])


def map_library_panel():
    cols, rows = LIBRARY_COLUMNS, LIBRARY_ROWS
    w, h = SLOT_SIZE
    grid = node("LibrarySlotList", rt(pos=(0, -4), size=(cols * w + (cols - 1) * 24, rows * h + (rows - 1) * 24)),
                [{"type": "GridLayout", "cellSize": [w, h], "spacing": [24, 24], "columns": cols,
                  "alignment": "upperLeft"}])
    window = node("LibraryWindow", stretch(), [], [
        dim(),
        panel("Card", rt(pos=(0, -40), size=(1560, 900)), CARD, 36, [
            text("TitleText", rt((0.5, 1), pos=(0, -64), size=(900, 80)), "MAP LIBRARY", 56, WHITE, True),
            button("CloseMapLibraryButton", rt((1, 1), pos=(-64, -64), size=(88, 88)), SLATE, icon="Close",
                   radius=44, icon_inset=20),
            text_field("LibraryNameField", rt(pos=(-300, 270), size=(760, 92)), "Name of the map", 40),
            button("LibrarySaveButton", rt(pos=(260, 270), size=(300, 92)), GREEN, "SAVE CITY", radius=46,
                   font=38),
            button("LibraryRenameButton", rt(pos=(560, 270), size=(260, 92)), SLATE, "RENAME", radius=46, font=36),
            grid,
            text("LibraryEmptyText", rt(pos=(0, -4), size=(1000, 60)), "No saved maps yet: name the city and save it",
                 34, MUTED),
            button("LibraryPrevButton", rt(pos=(-704, -4), size=(76, 150)), SLATE, "<", radius=24, font=48),
            button("LibraryNextButton", rt(pos=(704, -4), size=(76, 150)), SLATE, ">", radius=24, font=48),
            button("LibraryLoadButton", rt(pos=(-580, -268), size=(240, 92)), BLUE, "LOAD", radius=46, font=38),
            button("LibraryDeleteButton", rt(pos=(-320, -268), size=(240, 92)), RED, "DELETE", radius=46, font=36),
            text("LibraryMessageText", rt(pos=(220, -268), size=(840, 60)), "", 25, ACCENT, False, "left"),
            text_field("LibraryPathField", rt(pos=(-230, -374), size=(880, 92)), "File, e.g. ~/my-city.json", 200),
            button("LibraryExportButton", rt(pos=(340, -374), size=(230, 92)), SLATE, "EXPORT", radius=46,
                   font=36),
            button("LibraryImportButton", rt(pos=(590, -374), size=(230, 92)), ORANGE, "IMPORT", radius=46,
                   font=36),
        ]),
    ], active=False)
    return node("MapLibraryPanel", stretch(), [{"type": "MapLibraryPanel"}], [window])


def popup():
    return node("warringShowInterPopup", stretch(), [{"type": "WarringShowInterPopup"}], [
        dim(),
        panel("Card", rt(size=(920, 460)), CARD, 36, [
            text("warringText", rt(pos=(0, 70), size=(820, 80)), "Do you want to change map ?", 42, WHITE, True),
            text("HintText", rt(pos=(0, 4), size=(820, 44)), "A short ad will play first.", 30, MUTED),
            button("confirmChangerItemButton", rt((0.5, 0), pos=(-150, 96), size=(260, 96)), GREEN, "YES",
                   radius=48, font=44),
            button("closeWarringButton", rt((0.5, 0), pos=(150, 96), size=(260, 96)), SLATE, "CANCEL", radius=48,
                   font=40),
        ]),
    ], active=False)


def transfer_cover():
    return node("TransferCover", stretch(), [{"type": "ChangerSceneImage"}], [
        cover("transferImage", rt((1, 0), (2, 1), size=(0, 0)))])


def direction_arrow():
    return node("DirectionArrow", rt(size=(300, 80)), [], [
        image("ArrowImage1", rt(pos=(-120, 0), size=(40, 40)), "ArrowDot", aspect=True),
        image("ArrowImage2", rt(pos=(0, 0), size=(200, 16)), color=[0.89, 0.23, 0.23, 1], radius=8),
        image("ArrowImage3", rt(pos=(120, 0), size=(64, 64)), "ArrowHead", aspect=True),
    ], active=False)


# Reference pixels of the S-curve the cruise missile hint draws (bottom-left origin).
MISSILE_PATH = [[260, 760], [520, 860], [800, 760], [960, 540], [1120, 330], [1400, 240], [1620, 330]]


def start_tutorial_panel():
    """The first-time hints (TutorialManager): the overlay the fake buttons are cloned
    onto and two pointing hands, each node at its fingertip (the picture's pivot)."""
    def hand(name, picture):
        pic = node(picture, rt(pivot=(0.4, 0.04), size=(150, 188)),
                   [{"type": "Image", "sprite": ART + "TutorialHand", "preserveAspect": True, "raycastTarget": False}])
        return node(name, rt((0, 0), pivot=(0.5, 0.5), size=(0, 0)), [], [pic], active=False)
    return node("StartTutorialPanel", stretch(), [{"type": "TutorialManager", "missilePathPos": MISSILE_PATH}], [
        image("darkPanel", stretch(), color=[0.0, 0.01, 0.03, 0.7], hits=True),
        hand("handT", "handImage"),
        hand("handTBackUp", "handImageBackUp"),
    ])


def c4_bomb():
    """The picture of a charge in the C4 hint: the charge's own sprite."""
    return {"name": "C4Bomb", "components": [
        rt((0, 0), size=(96, 64)),
        {"type": "Image", "sprite": "Texture/Skills/TimeBomb", "preserveAspect": True, "raycastTarget": False}]}


def in_game_ui():
    return {"name": "UIRoot",
            "components": [{"type": "Canvas", "referenceResolution": [1820, 1080], "scaleMode": "expand"},
                           {"type": "UIManager"}, {"type": "TimeControl"}, {"type": "RewindControl"}],
            "children": [
                {"template": "UIResources/InGameHUD"},
                {"template": "UIResources/AttackCircle"},
                {"template": "UIResources/DirectionArrow"},
                {"template": "UIResources/SetBlockPanel"},
                {"template": "UIResources/ChangerMapPanel"},
                {"template": "UIResources/MapLibraryPanel"},
                {"template": "UIResources/WarringShowInterPopup"},
                {"template": "UIResources/MenuPanel"},
                {"template": "UIResources/TransferCover"},
            ]}


def outputs():
    def dump(n):
        return json.dumps(n, indent=1) + "\n"

    files = {
        "assets/UIResources/InGameUI.json": dump(in_game_ui()),
        "assets/UIResources/InGameHUD.json": dump(hud()),
        "assets/UIResources/MenuPanel.json": dump(menu_panel()),
        "assets/UIResources/ChangerMapPanel.json": dump(changer_map_panel()),
        "assets/UIResources/SetBlockPanel.json": dump(set_block_panel()),
        "assets/UIResources/PaletteTab.json": dump(palette_tab()),
        "assets/UIResources/PaletteCard.json": dump(palette_card()),
        "assets/UIResources/MapLibraryPanel.json": dump(map_library_panel()),
        "assets/UIResources/MapLibrarySlot.json": dump(map_library_slot()),
        "assets/UIResources/WarringShowInterPopup.json": dump(popup()),
        "assets/UIResources/TransferCover.json": dump(transfer_cover()),
        "assets/UIResources/DirectionArrow.json": dump(direction_arrow()),
        "assets/UIResources/StartTutorialPanel.json": dump(start_tutorial_panel()),
        "assets/UIResources/C4Bomb.json": dump(c4_bomb()),
    }
    files.update(pictures())
    return files


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    args = ap.parse_args(argv[1:])
    files = outputs()
    if args.check:
        stale = generated.stale_files(ROOT, files)
        for rel in stale:
            print("out of date: %s" % rel)
        return 1 if stale else 0
    generated.write_files(ROOT, files)
    print("wrote %d files" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
