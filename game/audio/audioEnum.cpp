/*
 * Maps a sound identifier to its name through a table expanded from the enum's own macro list,
 * which keeps both in one order.
 */
#include "game/audio/audioEnum.h"

#include <iterator>

namespace Dovrel::Kestrune {
namespace {

#define KESTRUNE_NAME(name) #name,
const char* const kAudioNames[] = {KESTRUNE_AUDIO_ENUM(KESTRUNE_NAME)};
#undef KESTRUNE_NAME

static_assert(std::size(kAudioNames) == kAudioEnumCount);
// Pins numbers, so a name inserted earlier stops the build.
static_assert(static_cast<int>(audioEnum::BombExplode1) == 35);
static_assert(static_cast<int>(audioEnum::OilExplode) == 46);
static_assert(static_cast<int>(audioEnum::VinesCreep) == 47);

}  // namespace

const char* nameOf(audioEnum v) {
  const int i = static_cast<int>(v);
  return i >= 0 && static_cast<size_t>(i) < kAudioEnumCount ? kAudioNames[i] : "";
}

}  // namespace Dovrel::Kestrune
