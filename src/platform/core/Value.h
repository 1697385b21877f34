#pragma once
// A loosely typed value: what the name tables read, write and pass to operations called by name.
#include <string>
#include <variant>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fo {

using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, Ref<Object>>;

// Conversions used by the name tables; false when the value cannot become the type.
bool valueToBool(const Value& v, bool& out);
bool valueToInt(const Value& v, int& out);
bool valueToFloat(const Value& v, float& out);
bool valueToText(const Value& v, std::string& out);
bool valueToVec3(const Value& v, Vec3& out);
bool valueToColor(const Value& v, Color& out);

// Human-readable form: numbers as written, texts unquoted, vectors as (x, y, z).
std::string valueToString(const Value& v);
// JSON form: texts quoted and escaped, vectors as arrays, references as the object's name.
std::string valueToJson(const Value& v);
// Equality as the scenario language sees it: floats within 1e-4, ints and floats compare as numbers.
bool valuesEqual(const Value& a, const Value& b);
// Ordering of numbers (and texts); false in `ok` when the two cannot be ordered.
int compareValues(const Value& a, const Value& b, bool& ok);

std::string jsonEscape(const std::string& s);

}  // namespace fo
