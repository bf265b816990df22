/*
 * Turns a constant table into one entry per clip and sends each play request through that entry's
 * interval and loop tests before a player is picked. Until InitAudioClip has run, requests find no
 * entry and start nothing. The players live on the manager's node while entries hold references,
 * tested because a player may be gone. Effect and button players are also subscribed to the
 * settings event under their own pointer, so code that drops a player must remove that key too, as
 * Release and the destructor do.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/audio/AudioSettings.h"

namespace Dovrel::Kestrune {

using engine::AudioSource;
using engine::Ref;
using Type = AudioManager::AudioType;

namespace {

struct CatalogueRow {
  audioEnum id;
  const char* path;
  float volume;
  float interval;
  bool loop;
  Type type;
};

// The table uses just these two classes and has no `normal` row, so each player built from it
// follows one of the two volume settings.
constexpr Type B = Type::button;
constexpr Type E = Type::effect;

// Every clip but BombExplode1, which has no entry.
constexpr CatalogueRow kCatalogue[] = {
    {audioEnum::ClickButton, "AudioClip/ClickButton", 3, 0.05f, false, B},
    {audioEnum::Click, "AudioClip/Click", 3, 0.05f, false, E},
    {audioEnum::MissileFly, "AudioClip/MissileFly", 1.5f, 0.05f, false, E},
    {audioEnum::AtomBombDetruction, "AudioClip/AtomBombDetruction", 3, 1, false, E},
    {audioEnum::AtomBombExplode, "AudioClip/AtomBombExplode", 3, 0.1f, false, E},
    {audioEnum::RPGShoot, "AudioClip/RPGShoot", 2, 1, false, E},
    {audioEnum::RocketArtillery, "AudioClip/RocketArtillery", 1, 0.02f, false, E},
    {audioEnum::Tornado, "AudioClip/Tornado", 2, 0, false, E},
    {audioEnum::QuakeVocalo, "AudioClip/QuakeVocalo", 3, 3, false, E},
    {audioEnum::MeteorFly, "AudioClip/MeteorFly", 1.5f, 1, false, E},
    {audioEnum::MeteorExplode, "AudioClip/MeteorExplode", 1.5f, 0.1f, false, E},
    {audioEnum::Thunder, "AudioClip/Thunder", 3, 0.1f, false, E},
    {audioEnum::FireBurn, "AudioClip/FireBurn", 3, 0.1f, false, E},
    {audioEnum::TeleportGate, "AudioClip/TeleportGate", 1.5f, 0.3f, false, E},
    {audioEnum::GravityEffect, "AudioClip/GravityEffect", 1.5f, 0.3f, false, E},
    {audioEnum::Worm, "AudioClip/Worm", 1.5f, 0.1f, false, E},
    {audioEnum::BombFalling, "AudioClip/BombFalling", 0.75f, 0.1f, false, E},
    {audioEnum::TankShoot, "AudioClip/TankShoot", 1, 0.1f, false, E},
    {audioEnum::TankMove, "AudioClip/TankMove", 1, 0.1f, false, E},
    {audioEnum::DroneBombFly, "AudioClip/DroneBombFly", 0.5f, 0.02f, false, E},
    {audioEnum::AH64ApacheFly, "AudioClip/AH64ApacheFly", 0.7f, 2, false, E},
    {audioEnum::GbuExplode, "AudioClip/GbuExplode", 1, 0.02f, false, E},
    {audioEnum::ClusterFalling, "AudioClip/ClusterFalling", 1, 0.02f, false, E},
    {audioEnum::ClusterExplode, "AudioClip/ClusterExplode", 1, 0.02f, false, E},
    {audioEnum::WormQuake, "AudioClip/WormQuake", 3, 0.05f, false, E},
    {audioEnum::TimeBomb, "AudioClip/TimeBomb", 1.5f, 0.02f, true, E},
    {audioEnum::BlackHole, "AudioClip/BlackHole", 3, 0.02f, false, E},
    {audioEnum::ToiletLaser, "AudioClip/ToiletLaser", 1, 0.02f, false, E},
    {audioEnum::ToiletShootLaser, "AudioClip/ToiletShootLaser", 1, 0.02f, false, E},
    {audioEnum::IceRise, "AudioClip/IceRise", 3, 0.01f, false, E},
    {audioEnum::IceIceBroken, "AudioClip/IceBroken", 3, 0.01f, false, E},
    {audioEnum::LaserSword, "AudioClip/LaserSword", 2, 0.17f, false, E},
    {audioEnum::DragonBreath, "AudioClip/DragonBreath", 3, 0.17f, false, E},
    {audioEnum::DragonRoar, "AudioClip/DragonRoar", 3, 0.17f, false, E},
    {audioEnum::A10Fire, "AudioClip/A10Fire", 3, 0.01f, false, E},
    {audioEnum::MediumExplosion, "AudioClip/MediumExplosion", 0.7f, 0.05f, false, E},
    {audioEnum::HardExplosion, "AudioClip/HardExplosion", 0.7f, 0.05f, false, E},
    {audioEnum::FireSpear, "AudioClip/FireSpear", 3, 0, false, E},
    {audioEnum::SteelHit1, "AudioClip/SteelHit1", 0.5f, 1, false, E},
    {audioEnum::SteelHit2, "AudioClip/SteelHit2", 0.35f, 0.7f, false, E},
    {audioEnum::WoodFalling, "AudioClip/WoodFalling", 0.5f, 0.65f, false, E},
    {audioEnum::GlassBrokenHit, "AudioClip/GlassHit", 3, 0.1f, false, E},
    {audioEnum::BricksBrokenHit, "AudioClip/BricksBrokenHit", 0.15f, 3, false, E},
    {audioEnum::BricksBrokenHit1, "AudioClip/BricksBrokenHit1", 3, 3, false, E},
    {audioEnum::BricksBrokenHit2, "AudioClip/BricksBrokenHit2", 3, 3, false, E},
    {audioEnum::OilExplode, "AudioClip/OilExplode", 3, 0.1f, false, E},
    // Vines growing and crushing: a quiet creak, at most one start a second.
    {audioEnum::VinesCreep, "AudioClip/VinesCreep", 0.6f, 1.0f, false, E},
};
// Catches an audioEnum value added without a row. It compares counts only, so ids must be kept
// unique by hand: soundList takes one entry per id.
static_assert(std::size(kCatalogue) == kAudioEnumCount - 1);

// With the effect setting at 60, a base of 3 gives 3 x 0.6 = 1.8, still full volume; at 20 it
// gives 0.6. A base above 1 therefore stays at full until the setting falls below 100 / base.
float volumeOf(float base, Type type) {
  switch (type) {
    case Type::effect: return base * (AudioSettings::EffectVolumeValue() / 100.0f);
    case Type::button: return base * (AudioSettings::ButtonVolumeValue() / 100.0f);
    case Type::normal: break;
  }
  return base;
}

}  // namespace

// ---- AudioClipInfo ----

float AudioManager::AudioClipInfo::ClassVolume() const { return volumeOf(volume, audioType); }

AudioSource* AudioManager::AudioClipInfo::CreateNewAudioSourceSource() {
  engine::Node* n = holder.get();
  if (!n) return nullptr;
  auto* source = n->addComponent<AudioSource>();
  source->clipPath = clipPath;
  source->setClip(audioClip);
  source->setLoop(isLoop);
  // Buttons keep real time; every other clip follows the world's speed and pause.
  source->setClock(audioType == Type::button ? engine::SoundClock::Interface : engine::SoundClock::World);
  source->setVolume(ClassVolume());
  audioSource.emplace_back(source);
  if (audioType != Type::normal) {
    // The callback copies the base volume and class rather than pointing at this entry, because
    // InitAudioClip moves the entry into soundList after its first player exists. A later change
    // of the entry's volume therefore does not reach players already made.
    AudioSettings::onSaveSettingAudioAction.add(source, [player = Ref<AudioSource>(source), base = volume,
                                                          type = audioType] {
      if (AudioSource* s = player.get()) s->setVolume(volumeOf(base, type));
    });
  }
  return source;
}

float AudioManager::ClockNow() { return engine::time().realTime(); }

bool AudioManager::AudioClipInfo::PlayAudioSource(float _delay) {
  const float now = ClockNow();
  // Counted from the last accepted request, not from when a delayed sound is heard: with an
  // interval of 1 s and a start accepted at 10, a request at 10.5 is refused and one at 11 passes.
  // The initial lowest() lets the first request through.
  if (now < lastTimePlayClip + delayTime) return false;
  // Checking the first player is enough: while it exists, a busy one ends the call here and an
  // idle one is the first picked below, so a loop does not get a second player.
  if (isLoop && !audioSource.empty() && audioSource.front() && audioSource.front()->isPlaying()) return false;
  lastTimePlayClip = now;

  AudioSource* player = nullptr;
  for (auto& s : audioSource) {
    if (s && !s->isPlaying()) {
      player = s.get();
      break;
    }
  }
  if (!player) player = CreateNewAudioSourceSource();
  if (!player) return false;
  if (_delay != 0) {
    player->playDelayed(_delay);
  } else {
    player->play();
  }
  return true;
}

void AudioManager::AudioClipInfo::StopAudioSource() {
  for (auto& s : audioSource)
    if (s && s->isPlaying()) s->stop();
}

int AudioManager::AudioClipInfo::PlayingCount() const {
  int n = 0;
  for (auto& s : audioSource)
    if (s && s->isPlaying()) ++n;
  return n;
}

void AudioManager::AudioClipInfo::Release() {
  engine::Node* n = holder.get();
  for (auto& s : audioSource) {
    // raw() supplies the key the callback was added under without asking whether the player is
    // still alive, so a player destroyed earlier loses its callback too.
    AudioSettings::onSaveSettingAudioAction.remove(s.raw());
    if (AudioSource* live = s.get(); live && n) n->removeComponent(live);
  }
  audioSource.clear();
}

// ---- AudioManager ----

AudioManager::~AudioManager() {
  // The players die with the node; their settings callbacks go with this manager.
  for (auto& [id, info] : soundList)
    for (auto& s : info.audioSource) AudioSettings::onSaveSettingAudioAction.remove(s.raw());
}

void AudioManager::onCreate() {
  if (instance && instance.get() != this) {
    // A reloaded scene brought a second manager: the first one stays.
    node()->setActive(false);
    node()->destroy();
    return;
  }
  instance = Ref<AudioManager>(this);
  node()->setPersistent(true);
  InitOnAwakeFuction();
}

void AudioManager::ReleaseCatalogue() {
  // Must come before clear(): an entry has no destructor that would take its players off the node
  // or unsubscribe them.
  for (auto& [id, info] : soundList) info.Release();
  soundList.clear();
}

void AudioManager::InitAudioClip() {
  ReleaseCatalogue();
  engine::AudioDevice* device = engine::AudioDevice::current();
  for (const CatalogueRow& row : kCatalogue) {
    AudioClipInfo info;
    info.clipPath = row.path;
    // Without a device the clip is null, but the entry and its player are still made, so intervals
    // and start records work the same. The fields must be set before CreateNewAudioSourceSource,
    // which reads them.
    info.audioClip = device ? device->loadClip(row.path) : nullptr;
    info.volume = row.volume;
    info.delayTime = row.interval;
    info.isLoop = row.loop;
    info.audioType = row.type;
    info.holder = node();
    info.CreateNewAudioSourceSource();
    soundList.emplace(row.id, std::move(info));
  }
}

void AudioManager::PlaySound(audioEnum _clipID, float _delay) {
  auto it = soundList.find(_clipID);
  if (it == soundList.end()) {
    engine::logWarn("AudioManager: no sound catalogue entry for %s (%d)", nameOf(_clipID), static_cast<int>(_clipID));
    return;
  }
  if (it->second.PlayAudioSource(_delay)) Record(_clipID, _delay);
}

void AudioManager::StopSound(audioEnum _clipID) {
  auto it = soundList.find(_clipID);
  if (it == soundList.end()) {
    engine::logWarn("AudioManager: no sound catalogue entry for %s (%d)", nameOf(_clipID), static_cast<int>(_clipID));
    return;
  }
  it->second.StopAudioSource();
}

void AudioManager::StopAllSounds() {
  for (auto& [id, info] : soundList) info.StopAudioSource();
}

void AudioManager::PlayButtonAudio() { PlaySound(audioEnum::ClickButton, 0); }

// Stricter than PlaySound: it also refuses while a copy still sounds. The table gives FireSpear an
// interval of 0, so PlaySound would stack copies on repeated calls. A missing entry is passed over
// without a warning.
void AudioManager::PlayFireSpearSound() {
  auto it = soundList.find(audioEnum::FireSpear);
  if (it == soundList.end()) return;
  AudioClipInfo& info = it->second;
  if (ClockNow() < info.lastTimePlayClip + info.delayTime) return;
  if (info.PlayingCount() > 0) return;
  if (info.PlayAudioSource(0)) Record(audioEnum::FireSpear, 0);
}

void AudioManager::Record(audioEnum clip, float delay) {
  // Drops the oldest record to make room: after 1003 starts with no take in between, the list
  // holds numbers 4 to 1003 and the drop count is 3. Times are game time, unlike the real-time
  // clock of the intervals.
  if (started_.size() >= MAX_START_RECORDS) {
    started_.erase(started_.begin());
    ++startedDropped_;
  }
  started_.push_back({clip, engine::time().now(), delay});
}

std::vector<AudioManager::StartRecord> AudioManager::TakeStartedClips(int* dropped) {
  if (dropped) *dropped = startedDropped_;
  // Reset even when the caller passes no `dropped`, so that count is then lost.
  startedDropped_ = 0;
  std::vector<StartRecord> out;
  out.swap(started_);
  return out;
}

KESTRUNE_COMPONENT(AudioManager, "AudioManager", f.add<bool>("disableOnStart", &AudioManager::disableOnStart));

}  // namespace Dovrel::Kestrune
