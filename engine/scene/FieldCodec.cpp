/*
 * Converts between JSON values and plain C++ values for the FieldCodec templates. Readers test the
 * JSON kind before converting, and most report a mismatch through err, to which the vector codec
 * prepends the element position. Writers replace whatever out held; lists start with makeList and
 * grow by one appendItem per element.
 */
#include "engine/scene/FieldCodec.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/InputLimits.h"

namespace engine::detail {

using nlohmann::json;

bool readNumber(const json& j, double& out, std::string& err) {
  if (!j.is_number()) {
    err = "expected a number";
    return false;
  }
  out = j.get<double>();
  return true;
}

bool readInteger(const json& j, long long& out, std::string& err) {
  // The test is on how the number is stored: 2 passes, while 2.0 is a float and is refused.
  if (!j.is_number_integer()) {
    err = "expected an integer";
    return false;
  }
  out = j.get<long long>();
  return true;
}

bool readBool(const json& j, bool& out, std::string& err) {
  if (!j.is_boolean()) {
    err = "expected true or false";
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool readString(const json& j, std::string& out, std::string& err) {
  if (!j.is_string()) {
    err = "expected a string";
    return false;
  }
  out = j.get<std::string>();
  return true;
}

bool readFloats(const json& j, float* out, size_t minCount, size_t maxCount, std::string& err) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    err = "expected a list of " + std::to_string(minCount) + (minCount == maxCount ? "" : "-" + std::to_string(maxCount)) +
          " numbers";
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    // The negated comparison also refuses NaN, for which every ordered comparison is false.
    if (!j[i].is_number() || !(std::abs(j[i].get<double>()) <= limits::kMaxTemplateCoordinate)) {
      err = "expected numbers within +-" + std::to_string(static_cast<long>(limits::kMaxTemplateCoordinate));
      return false;
    }
    // Values before a bad element are already stored, so the codecs read into a local array and
    // assign only on success. Slots past the list's end keep the caller's presets, such as alpha 1
    // for a three-number colour.
    out[i] = j[i].get<float>();
  }
  return true;
}

bool readList(const json& j, size_t& count, std::string& err) {
  if (!j.is_array()) {
    err = "expected a list";
    return false;
  }
  count = j.size();
  return true;
}

// The index must be below the count from readList, as the const operator[] does not check it.
const json& listItem(const json& j, size_t i) { return j[i]; }

bool stringValue(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool enumToken(const json& j, bool& isInteger, long long& integer, std::string& name) {
  isInteger = j.is_number_integer();
  if (isInteger) {
    integer = j.get<long long>();
    return true;
  }
  return stringValue(j, name);
}

bool isNull(const json& j) { return j.is_null(); }

void writeNumber(json& out, double v) { out = v; }
void writeInteger(json& out, long long v) { out = v; }
void writeBool(json& out, bool v) { out = v; }
void writeString(json& out, const std::string& v) { out = v; }
void writeNull(json& out) { out = nullptr; }

void writeFloats(json& out, const float* v, size_t count) {
  out = json::array();
  for (size_t i = 0; i < count; ++i) out.push_back(v[i]);
}

void makeList(json& out) { out = json::array(); }

// Adds a null placeholder for the caller to fill. Fill it before the next append, which may
// reallocate the array and invalidate the reference.
json& appendItem(json& list) {
  list.push_back(nullptr);
  return list.back();
}

}  // namespace engine::detail
