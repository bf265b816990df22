#pragma once
// The ad additions to scripted scenarios:
//   {"do": "app", "event": "pause"}       the app goes to the background (a home key)
//   {"do": "app", "event": "resume"}      and comes back
//   {"do": "ad", "action": "close"}       the player closes the full-screen ad
//   {"do": "ad", "action": "clickBanner"} the player taps the banner
// and the dump section "ads".
namespace app {

// Call once before scenarios are parsed.
void registerAdsScenarioCommands();

}  // namespace app
