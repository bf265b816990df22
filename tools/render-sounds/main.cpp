// render-sounds <recipe-dir> <out-dir>
//
// Renders every sound recipe (*.json) in recipe-dir to out-dir/<name>.wav, prints one row of
// measurements per clip and writes the same figures to out-dir/report.json. Exits with 1
// when a clip is silent, clipped or holds NaN samples (a broken recipe renders silent),
// 2 on bad arguments.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/audio/ClipStats.h"
#include "engine/audio/Synthesizer.h"

namespace fs = std::filesystem;

namespace {

// WAV numbers are little-endian; splitting the value by shifts gives that order on any machine.
void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

// Lowest byte first: 16 is written as the bytes 10 00 00 00 in hex.
void put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// 16-bit mono PCM WAV.
bool writeWav(const fs::path& file, const engine::Clip& clip) {
  // Binary mode matters: in text mode some platforms expand each newline byte inside the samples.
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  out.write("RIFF", 4);
  // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples. 1000 samples give 2036.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // Length of the format fields that follow, from the PCM tag to the bit depth.
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  // Bytes per second, then bytes per frame and bits per sample; the three must agree with the
  // 16-bit mono data.
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (float s : clip.samples) {
    // Clamping comes before scaling, since a sample of 1.5 would give 49151 and wrap in 16 bits.
    // The range is symmetric: -1 becomes -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  // A failed write leaves the stream in its failed state, so one test here covers the writes
  // above.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render-sounds <recipe-dir> <out-dir>\n");
    return 2;
  }
  const fs::path recipeDir = argv[1];
  const fs::path outDir = argv[2];
  // Passing an error code makes these filesystem calls report a failure here instead of throwing.
  std::error_code ec;
  if (!fs::is_directory(recipeDir, ec)) {
    std::fprintf(stderr, "render-sounds: %s is not a folder\n", recipeDir.c_str());
    return 2;
  }
  fs::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "render-sounds: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 2;
  }

  std::vector<fs::path> recipes;
  for (const auto& entry : fs::directory_iterator(recipeDir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") recipes.push_back(entry.path());
  }
  // Directory order is not fixed; sorting keeps the table and the report comparable between runs.
  std::sort(recipes.begin(), recipes.end());

  // The ordered type keeps the keys in the order written below rather than sorting them by name.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  bool failed = false;
  double totalMs = 0.0;
  std::printf("%-28s %8s %9s %9s %10s  %s\n", "clip", "length s", "peak dB", "RMS dB", "centroid", "flags");
  for (const fs::path& file : recipes) {
    // The clock covers rendering alone; measuring and writing the file stay out of the total.
    const auto t0 = std::chrono::steady_clock::now();
    const engine::Clip clip = engine::renderRecipeFile(file.string());
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const engine::ClipStats st = engine::measureClip(clip);
    const std::string name = file.stem().string();

    std::vector<std::string> flags;
    if (st.silent) flags.emplace_back("SILENT");
    if (st.clipped) flags.emplace_back("CLIPPED");
    if (st.nonFinite > 0) flags.emplace_back("NAN");
    // An empty clip gets no file and no UNWRITTEN flag, so it counts as failed only if the
    // measurements flag it.
    if (!clip.empty() && !writeWav(outDir / (name + ".wav"), clip)) flags.emplace_back("UNWRITTEN");
    failed = failed || !flags.empty();

    std::string flagText;
    for (const std::string& f : flags) {
      if (!flagText.empty()) flagText += ' ';
      flagText += f;
    }
    std::printf("%-28s %8.3f %9.1f %9.1f %10.0f  %s\n", name.c_str(), st.seconds, st.peakDb, st.rmsDb,
                st.centroidHz, flagText.c_str());
    rows.push_back({{"name", name},
                    {"seconds", st.seconds},
                    {"peakDb", st.peakDb},
                    {"sourcePeakDb", st.sourcePeakDb},
                    {"rmsDb", st.rmsDb},
                    {"centroidHz", st.centroidHz},
                    {"fullScaleRun", st.fullScaleRun},
                    {"nonFinite", st.nonFinite},
                    {"flags", flags}});
  }
  std::printf("%zu clips synthesised in %.1f ms\n", recipes.size(), totalMs);

  nlohmann::ordered_json report = {{"clips", rows}, {"synthesisMs", totalMs}};
  std::ofstream out(outDir / "report.json");
  out << report.dump(2) << "\n";
  // Tested after the write, so it catches a failed open as well. This returns 2 even when clips
  // were flagged too; the flags decide between 0 and 1 below.
  if (!out) {
    std::fprintf(stderr, "render-sounds: cannot write %s\n", (outDir / "report.json").c_str());
    return 2;
  }
  return failed ? 1 : 0;
}
