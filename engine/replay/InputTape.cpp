/*
 * Stores a recorded input session as one JSON document and reads it back under strict checks.
 * save() writes the seed, content hash, sizes, frame durations and events through a temporary
 * file; load() checks each field before converting it and fills the caller's tape once everything
 * has passed. toJson and fromJson define the same event layout and have to change together.
 * contentHashOf condenses a folder's file names and contents into a hex string.
 */
#include "engine/replay/InputTape.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Hash.h"
#include "engine/core/InputLimits.h"
#include "engine/core/JsonText.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Indexed by the numeric value of TapeEvent::Kind in both directions, so the order must match that
// enum. Renaming an entry makes existing recordings unreadable.
constexpr const char* kKinds[] = {"sdl", "touchBegin", "touchMove", "touchEnd", "pause", "resume"};

json toJson(const TapeEvent& e) {
  // An event is a flat array of frame, kind and the kind's own fields: a touchMove of touch 1 in
  // frame 12 becomes [12,"touchMove",1,3.5,4.25]. Pause and resume have just the first two.
  json j = json::array({e.frame, kKinds[static_cast<int>(e.kind)]});
  switch (e.kind) {
    case TapeEvent::Kind::Sdl: j.insert(j.end(), {e.type, e.a, e.b, e.flag, e.x, e.y}); break;
    case TapeEvent::Kind::TouchBegin:
    case TapeEvent::Kind::TouchMove:
    case TapeEvent::Kind::TouchEnd: j.insert(j.end(), {e.touchId, e.x, e.y}); break;
    default: break;
  }
  return j;
}

// The JSON library writes NaN and infinity as null, so such a value fails here when it is read
// back.
bool finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Checks types and the exact array length before each conversion, because get() throws on a
// mismatched type. On failure e may be partly filled, so the caller must discard it.
bool fromJson(const json& j, TapeEvent& e) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number_unsigned() || !j[1].is_string()) return false;
  e.frame = j[0].get<std::uint64_t>();
  const std::string kind = j[1].get<std::string>();
  const auto* it = std::find(std::begin(kKinds), std::end(kKinds), kind);
  if (it == std::end(kKinds)) return false;
  e.kind = static_cast<TapeEvent::Kind>(it - std::begin(kKinds));
  switch (e.kind) {
    case TapeEvent::Kind::Sdl:
      // Eight elements: frame and kind, then type, a, b, flag, x and y in the order toJson writes
      // them.
      if (j.size() != 8 || !j[2].is_number_unsigned() || !j[3].is_number_integer() || !j[4].is_number_integer() ||
          !j[5].is_number_integer() || !finite(j[6]) || !finite(j[7]))
        return false;
      e.type = j[2].get<std::uint32_t>();
      e.a = j[3].get<std::int64_t>();
      e.b = j[4].get<std::int64_t>();
      e.flag = j[5].get<std::int32_t>();
      e.x = j[6].get<float>();
      e.y = j[7].get<float>();
      return true;
    case TapeEvent::Kind::TouchBegin:
    case TapeEvent::Kind::TouchMove:
    case TapeEvent::Kind::TouchEnd:
      if (j.size() != 5 || !j[2].is_number_integer() || !finite(j[3]) || !finite(j[4])) return false;
      e.touchId = j[2].get<int>();
      e.x = j[3].get<float>();
      e.y = j[4].get<float>();
      return true;
    default: return j.size() == 2;
  }
}

}  // namespace

bool InputTape::save(const std::string& path, std::string& error) const {
  json j = {{"version", kVersion}, {"seed", seed}, {"contentHash", contentHash},
            {"screen", {screenW, screenH}}, {"window", {windowW, windowH}}, {"frames", frames}};
  // The key is left out when there are no settings, which lets load() tell "none" from an empty
  // string.
  if (hasSettings) j["settings"] = settings;
  json list = json::array();
  for (const TapeEvent& e : events) list.push_back(toJson(e));
  j["events"] = std::move(list);

  const fs::path target(path);
  fs::path temp = target;
  // The data goes to a neighbouring file that is then renamed over the target, so a failed write
  // leaves an earlier recording intact. The temporary file sits in the same folder because a
  // rename cannot cross file systems.
  temp += ".tmp";
  {
    // The enclosing block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << j.dump() << '\n';
    if (!out.flush()) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    // The message is built first, because the remove call overwrites ec.
    error = "cannot replace " + path + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool InputTape::load(const std::string& path, InputTape& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  if (!checkJsonText(text, limits::kMaxRecordingBytes, error)) return false;
  // With exceptions turned off, malformed text yields a discarded value instead of a throw.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not JSON: " + path;
    return false;
  }
  auto bad = [&](const char* what) {
    error = std::string("not a recording: ") + what;
    return false;
  };
  if (!j.is_object() || !j.contains("version") || j["version"] != kVersion) return bad("unknown version");
  // Everything is gathered in a local tape, so out keeps its old contents if a later check fails.
  InputTape t;
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return bad("seed");
  t.seed = j["seed"].get<std::uint32_t>();
  if (!j.contains("contentHash") || !j["contentHash"].is_string()) return bad("contentHash");
  t.contentHash = j["contentHash"].get<std::string>();
  // Both pairs must be two integers from 1 to 16384; the conversions after the loop rely on this.
  for (const char* key : {"screen", "window"}) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 2 || !j[key][0].is_number_integer() ||
        !j[key][1].is_number_integer() || j[key][0].get<int>() < 1 || j[key][1].get<int>() < 1 ||
        j[key][0].get<int>() > 16384 || j[key][1].get<int>() > 16384)
      return bad(key);
  }
  t.screenW = j["screen"][0];
  t.screenH = j["screen"][1];
  t.windowW = j["window"][0];
  t.windowH = j["window"][1];
  if (j.contains("settings")) {
    if (!j["settings"].is_string()) return bad("settings");
    t.hasSettings = true;
    t.settings = j["settings"].get<std::string>();
  }
  if (!j.contains("frames") || !j["frames"].is_array()) return bad("frames");
  t.frames.reserve(j["frames"].size());
  for (const json& f : j["frames"]) {
    // The finite check comes first because get<double>() would throw on a non-number.
    if (!finite(f) || f.get<double>() < 0 || f.get<double>() > limits::kMaxRecordedFrameSeconds)
      return bad("a frame's duration");
    t.frames.push_back(f.get<double>());
  }
  if (!j.contains("events") || !j["events"].is_array()) return bad("events");
  std::uint64_t last = 0;
  for (const json& e : j["events"]) {
    TapeEvent ev;
    // Events must be in frame order, and several may share a frame. A frame equal to the number of
    // frames is accepted, for input after the last one: with 3 frames, 0 to 3 pass and 4 is
    // rejected.
    if (!fromJson(e, ev) || ev.frame < last || ev.frame > t.frames.size()) return bad("an event");
    last = ev.frame;
    t.events.push_back(ev);
  }
  out = std::move(t);
  return true;
}

std::string contentHashOf(const std::string& assetsRoot) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(assetsRoot, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory iteration has no defined order, and the chained hash depends on order, so the paths
  // are sorted first.
  std::sort(files.begin(), files.end());
  std::uint64_t h = kFnvOffset;
  std::string bytes;
  for (const fs::path& f : files) {
    // The path is hashed relative to the root and with forward slashes, so moving the whole folder
    // keeps the hash, while renaming a file within it changes the hash input.
    h = fnv1a64(fs::relative(f, assetsRoot, ec).generic_string(), h);
    std::ifstream in(f, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Each step starts from the previous h, which ties all files into one value; a folder without
    // files gives kFnvOffset itself in hex.
    h = fnv1a64(bytes, h);
  }
  char buf[17];
  return std::string(hex64(h, buf));
}

}  // namespace engine
