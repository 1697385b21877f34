/*
 * Converts a loosely typed Value to a concrete type, to text or to JSON, and compares two of them.
 * The converters try the alternatives they accept one by one and leave out untouched when they
 * return false, so a caller's default survives a failed conversion. Both written forms visit the
 * variant and share the helpers for numbers and object names. Comparison builds on the converters,
 * and ordering asks equality first so that the two agree on what counts as a tie.
 */
#include "platform/core/Value.h"

#include <cmath>
#include <cstdio>

#include "platform/core/SceneObject.h"

namespace fo {

bool valueToBool(const Value& v, bool& out) {
    // The comma operator assigns first and then yields true as the return value. A float or a text
    // is refused here, even 1.0 or "true".
    if (auto b = std::get_if<bool>(&v)) return out = *b, true;
    if (auto i = std::get_if<int>(&v)) return out = *i != 0, true;
    return false;
}

bool valueToInt(const Value& v, int& out) {
    if (auto i = std::get_if<int>(&v)) return out = *i, true;
    if (auto b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
    // A float passes only when it is whole and in range: 3.0 gives 3, 3.5 fails. NaN fails because
    // it differs from its own floor, and infinity equals its floor but fails the range test.
    if (auto f = std::get_if<float>(&v)) {
        // 2^31 is the first float past the range; 2147483647.f rounds up to it.
        if (std::floor(*f) != *f || *f >= 2147483648.f || *f < -2147483648.f) return false;
        // The range test above must come first, since casting an out-of-range float to int is
        // undefined.
        return out = static_cast<int>(*f), true;
    }
    return false;
}

bool valueToFloat(const Value& v, float& out) {
    if (auto f = std::get_if<float>(&v)) return out = *f, true;
    // Large ints lose precision here: a float holds whole numbers exactly up to 2^24, so 16777217
    // becomes 16777216. A bool is not accepted.
    if (auto i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
    return false;
}

bool valueToText(const Value& v, std::string& out) {
    if (auto s = std::get_if<std::string>(&v)) return out = *s, true;
    return false;
}

bool valueToVec3(const Value& v, Vec3& out) {
    if (auto p = std::get_if<Vec3>(&v)) return out = *p, true;
    return false;
}

bool valueToColor(const Value& v, Color& out) {
    if (auto c = std::get_if<Color>(&v)) return out = *c, true;
    return false;
}

namespace {
std::string number(float f) {
    char buf[32];
    // Six significant digits with trailing zeros dropped: 2.50 gives "2.5" and 1234567 gives
    // "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}
// An empty reference gives "none". A component is written as its owner's name, a colon and its
// class name, which tells apart several components on one object.
std::string objectName(const Ref<Object>& r) {
    Object* o = r.get();
    if (!o) return "none";
    if (auto so = dynamic_cast<SceneObject*>(o)) return so->name;
    if (auto c = dynamic_cast<Component*>(o)) return c->object().name + ":" + c->classInfo().name;
    if (auto t = dynamic_cast<Transform*>(o)) return t->object().name;
    return "object";
}
}  // namespace

std::string valueToString(const Value& v) {
    // std::visit needs a call operator that fits every alternative, so a type added to Value needs
    // its own overload here and in valueToJson.
    struct V {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return number(f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Vec3& p) const {
            return "(" + number(p.x) + ", " + number(p.y) + ", " + number(p.z) + ")";
        }
        std::string operator()(const Color& c) const {
            return "(" + number(c.r) + ", " + number(c.g) + ", " + number(c.b) + ", " + number(c.a) + ")";
        }
        std::string operator()(const Ref<Object>& r) const { return objectName(r); }
    };
    return std::visit(V{}, v);
}

std::string jsonEscape(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned, so that the bytes of UTF-8 text, 0x80 and up, are not negative and do not
    // fall into the control character branch; they are copied as they are.
    for (unsigned char ch : s) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    return out + "\"";
}

std::string valueToJson(const Value& v) {
    struct V {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        // JSON has no spelling for NaN or infinity, so such a float becomes null.
        std::string operator()(float f) const { return std::isfinite(f) ? number(f) : "null"; }
        std::string operator()(const std::string& s) const { return jsonEscape(s); }
        std::string operator()(const Vec3& p) const {
            return "[" + number(p.x) + ", " + number(p.y) + ", " + number(p.z) + "]";
        }
        std::string operator()(const Color& c) const {
            return "[" + number(c.r) + ", " + number(c.g) + ", " + number(c.b) + ", " + number(c.a) + "]";
        }
        // An empty reference is a bare null, not the quoted text "none" that objectName would
        // give.
        std::string operator()(const Ref<Object>& r) const { return r ? jsonEscape(objectName(r)) : "null"; }
    };
    return std::visit(V{}, v);
}

namespace {
constexpr float kEps = 1e-4f;
bool isNumber(const Value& v) {
    return std::holds_alternative<int>(v) || std::holds_alternative<float>(v);
}
// The tolerance is absolute, not scaled to the size of the numbers: 0.00005 and 0.0001 count as
// equal. NaN is near nothing, itself included.
bool near(float a, float b) {
    return std::fabs(a - b) <= kEps;
}
}  // namespace

bool valuesEqual(const Value& a, const Value& b) {
    if (isNumber(a) && isNumber(b)) {
        // Two ints are compared exactly. As floats, 16777216 and 16777217 would come out equal.
        if (std::holds_alternative<int>(a) && std::holds_alternative<int>(b))
            return std::get<int>(a) == std::get<int>(b);
        float x = 0, y = 0;
        // The results can be ignored because isNumber has admitted only ints and floats, which
        // both convert.
        valueToFloat(a, x);
        valueToFloat(b, y);
        return near(x, y);
    }
    if (auto p = std::get_if<Vec3>(&a)) {
        auto q = std::get_if<Vec3>(&b);
        return q && near(p->x, q->x) && near(p->y, q->y) && near(p->z, q->z);
    }
    if (auto p = std::get_if<Color>(&a)) {
        auto q = std::get_if<Color>(&b);
        return q && near(p->r, q->r) && near(p->g, q->g) && near(p->b, q->b) && near(p->a, q->a);
    }
    // References are equal when they point to the same object, not when the names match. An empty
    // reference equals the empty value, and the next case repeats that rule with the sides
    // swapped.
    if (auto r = std::get_if<Ref<Object>>(&a)) {
        if (std::holds_alternative<std::monostate>(b)) return !*r;
        auto q = std::get_if<Ref<Object>>(&b);
        return q && r->get() == q->get();
    }
    if (std::holds_alternative<std::monostate>(a)) {
        auto q = std::get_if<Ref<Object>>(&b);
        return std::holds_alternative<std::monostate>(b) || (q && !*q);
    }
    // An int counts as true when it is not zero, so true equals 5. A bool and a float have no such
    // rule and end up unequal below.
    if (std::holds_alternative<bool>(a) && std::holds_alternative<int>(b))
        return std::get<bool>(a) == (std::get<int>(b) != 0);
    if (std::holds_alternative<int>(a) && std::holds_alternative<bool>(b))
        return (std::get<int>(a) != 0) == std::get<bool>(b);
    // What is left is two bools, two texts or a mismatched pair; the variant's own comparison is
    // false when the alternatives differ.
    return a == b;
}

int compareValues(const Value& a, const Value& b, bool& ok) {
    ok = true;
    if (isNumber(a) && isNumber(b)) {
        // Asked first so that numbers within the tolerance tie: 1 and 1.00005 give 0, not -1.
        if (valuesEqual(a, b)) return 0;
        float x = 0, y = 0;
        valueToFloat(a, x);
        valueToFloat(b, y);
        return x < y ? -1 : 1;
    }
    auto s = std::get_if<std::string>(&a);
    auto t = std::get_if<std::string>(&b);
    if (s && t) return s->compare(*t) < 0 ? -1 : (*s == *t ? 0 : 1);
    // Mixed types land here, and so do two bools. The 0 returned then does not mean equal, so ok
    // has to be read before the result.
    ok = false;
    return 0;
}

}  // namespace fo
