#pragma once
// Field codec for enums authored by name ("sliced", "additive") instead of by number.
//
//   enum class Blend { Alpha, Additive };
//   KESTRUNE_NAMED_ENUM(Blend, {"alpha", Blend::Alpha}, {"additive", Blend::Additive});
//
// Reads a name (case-insensitive) or the enum's integer value; writes the name.
// Use the macro in namespace engine, right after the enum, in the enum's header.
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/FieldCodec.h"

namespace engine {

template <class E>
struct EnumNameTable;  // specialised by KESTRUNE_NAMED_ENUM

template <class E>
struct EnumByNameCodec {
  static bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  }
  static bool fromName(std::string_view name, E& v) {
    for (const auto& [n, e] : EnumNameTable<E>::list)
      if (sameName(n, name)) {
        v = e;
        return true;
      }
    return false;
  }
  static const char* toName(E v) {
    for (const auto& [n, e] : EnumNameTable<E>::list)
      if (e == v) return n;
    return "";
  }
  static bool read(const nlohmann::json& j, E& v, FieldReadContext&, std::string& err) {
    bool isInteger = false;
    long long integer = 0;
    std::string name;
    if (detail::enumToken(j, isInteger, integer, name)) {
      if (isInteger) {
        for (const auto& [n, e] : EnumNameTable<E>::list)
          if (static_cast<long long>(e) == integer) {
            v = e;
            return true;
          }
      } else if (fromName(name, v)) {
        return true;
      }
    }
    err = "expected one of";
    for (const auto& [n, e] : EnumNameTable<E>::list) err += std::string(" \"") + n + "\"";
    return false;
  }
  static void remap(E&, const RemapTable&) {}
  static void write(const E& v, nlohmann::json& out) { detail::writeString(out, toName(v)); }
};

#define KESTRUNE_NAMED_ENUM(Enum, ...)                                               \
  template <>                                                                        \
  struct EnumNameTable<Enum> {                                                           \
    static constexpr std::pair<const char*, Enum> list[] = {__VA_ARGS__};            \
  };                                                                                 \
  template <>                                                                        \
  struct FieldCodec<Enum> : EnumByNameCodec<Enum> {}

}  // namespace engine
