/*
 * Parses, compares and rebuilds the "kind=component,..." specification text. parse hands the text
 * to parseLevel, which splits the body at unescaped commas, removes one level of escaping from
 * each value and recurses into "fn" values that begin with a known kind, at most kMaxDepth levels
 * deep. compose walks the same tree back, escaping each level's text once more. Component owns its
 * nested specification through a unique_ptr, so copying a Component copies the whole subtree. The
 * number helpers use from_chars and to_chars, which ignore the locale.
 */
#include "platform/inputspec/kxinputspec.h"

#include <charconv>
#include <cmath>

namespace {
// Only these kinds are recognised by isSpecification; an "fn" value that starts with any other
// name stays plain text and is not parsed.
constexpr std::string_view kKinds[] = {"normal", "merge", "mix", "pad",
                                       "waterm", "3do",   "3di", "sub2v"};

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isName(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (!isNameChar(c))
            return false;
    }
    return true;
}

void setError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

// Caps quoted input in error messages at 80 characters followed by "...".
std::string shortened(std::string_view text)
{
    constexpr size_t kMax = 80;
    if (text.size() <= kMax)
        return std::string(text);
    return std::string(text.substr(0, kMax)) + "...";
}
} // namespace

// Copies the nested tree rather than sharing it, so each Component keeps sole ownership of its own
// subtree.
kxInputSpec::Component::Component(const Component& other)
    : name(other.name), hasValue(other.hasValue), value(other.value),
      nested(other.nested ? std::make_unique<kxInputSpec>(*other.nested) : nullptr)
{
}

// Copy first, then move: if copying the nested tree throws, *this is left unchanged.
kxInputSpec::Component& kxInputSpec::Component::operator=(const Component& other)
{
    if (this != &other) {
        Component copy(other);
        *this = std::move(copy);
    }
    return *this;
}

kxInputSpec::Component::~Component() = default;

// Empty pieces are kept: "1::2" gives "1", "", "2"; "a:" gives "a" and ""; a present but empty
// value gives one empty field.
std::vector<std::string> kxInputSpec::Component::fields() const
{
    std::vector<std::string> out;
    if (!hasValue)
        return out;
    size_t start = 0;
    for (;;) {
        const size_t colon = value.find(':', start);
        if (colon == std::string::npos) {
            out.push_back(value.substr(start));
            return out;
        }
        out.push_back(value.substr(start, colon - start));
        start = colon + 1;
    }
}

// out is cleared first and may hold the leading fields when false is returned. Each field must be
// consumed whole, so "12x", "" and "+3" fail, and a number beyond long long fails through
// result.ec.
bool kxInputSpec::Component::intFields(std::vector<long long>& out) const
{
    out.clear();
    for (const std::string& field : fields()) {
        long long number = 0;
        const char* end = field.data() + field.size();
        const auto result = std::from_chars(field.data(), end, number);
        if (field.empty() || result.ec != std::errc() || result.ptr != end)
            return false;
        out.push_back(number);
    }
    return true;
}

// Same rules as intFields; in addition "1e999" fails with an out-of-range error, and "inf" or
// "nan" parse but are refused by the isfinite check.
bool kxInputSpec::Component::numberFields(std::vector<double>& out) const
{
    out.clear();
    for (const std::string& field : fields()) {
        // from_chars never looks at the locale: the separator is always a point, also inside a
        // Qt program that switched LC_NUMERIC to the user's locale.
        double number = 0;
        const char* end = field.data() + field.size();
        const auto result = std::from_chars(field.data(), end, number, std::chars_format::general);
        if (field.empty() || result.ec != std::errc() || result.ptr != end ||
            !std::isfinite(number))
            return false;
        out.push_back(number);
    }
    return true;
}

// Both the value text and the parsed nested trees must match, and a component with a nested tree
// never equals one without.
bool kxInputSpec::Component::operator==(const Component& other) const
{
    if (name != other.name || hasValue != other.hasValue || value != other.value)
        return false;
    if (bool(nested) != bool(other.nested))
        return false;
    return !nested || *nested == *other.nested;
}

bool kxInputSpec::operator==(const kxInputSpec& other) const
{
    return kind == other.kind && components == other.components;
}

// A backslash already in the text is kept, so "a\,b" becomes "a\\,b": this is how each level of
// nesting adds one backslash before the commas it holds.
std::string kxInputSpec::escapeCommas(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == ',')
            out += '\\';
        out += c;
    }
    return out;
}

// Only the backslash directly before a comma is dropped, so "a\\,b" becomes "a\,b" and backslashes
// elsewhere stay.
std::string kxInputSpec::unescapeCommas(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == ',')
            continue; // the backslash right before a comma is the escape of this level
        out += text[i];
    }
    return out;
}

// "x:a\,b,y" splits into "x:a\,b" and "y"; any comma with a backslash before it, however deeply
// escaped, stays inside its piece. Empty text gives one empty piece, and a trailing comma gives an
// empty last piece, which parseLevel rejects as a bad name.
std::vector<std::string_view> kxInputSpec::splitComponents(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',' && (i == 0 || text[i - 1] != '\\')) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(text.substr(start));
    return out;
}

// The prefix compare is case-sensitive and needs the "=" right after the kind; "merge=" with an
// empty body still counts.
bool kxInputSpec::isSpecification(std::string_view text)
{
    for (std::string_view kind : kKinds) {
        if (text.size() > kind.size() && text.substr(0, kind.size()) == kind &&
            text[kind.size()] == '=')
            return true;
    }
    return false;
}

// At least one character must follow "ufile:"; the path is returned as written, with no decoding.
bool kxInputSpec::localPathOfUri(std::string_view uri, std::string& path)
{
    constexpr std::string_view kFile = "ufile:";
    if (uri.size() <= kFile.size() || uri.substr(0, kFile.size()) != kFile)
        return false;
    path = std::string(uri.substr(kFile.size()));
    return true;
}

// Precision 6 in general form: 0.5 gives "0.5" and 1234567 gives "1.23457e+06". If to_chars
// reports an error the result is "0".
std::string kxInputSpec::generalNumber(double value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

// Parses into a local, so out stays unchanged when any level fails.
bool kxInputSpec::parse(std::string_view text, kxInputSpec& out, std::string* error)
{
    kxInputSpec result;
    if (!parseLevel(text, result, 0, error))
        return false;
    out = std::move(result);
    return true;
}

bool kxInputSpec::parseLevel(std::string_view text, kxInputSpec& out, int depth, std::string* error)
{
    // depth starts at 0, so kMaxDepth levels parse and one more fails.
    if (depth >= kMaxDepth) {
        setError(error, "the specification is nested more than " + std::to_string(kMaxDepth) +
                            " levels deep");
        return false;
    }
    // The first "=" ends the kind; any later "=" belongs to the body.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos || !isName(text.substr(0, equals))) {
        setError(error, "not a specification (expected kind=...): \"" + shortened(text) + "\"");
        return false;
    }
    out.kind = std::string(text.substr(0, equals));
    out.components.clear();
    const std::string_view body = text.substr(equals + 1);
    // "kind=" yields no components, where splitComponents would have given one empty piece that
    // fails the name check.
    if (body.empty())
        return true;
    for (std::string_view piece : splitComponents(body)) {
        Component component;
        // A piece without a colon is a bare name with hasValue false; otherwise the name ends at
        // the first colon.
        const size_t colon = piece.find(':');
        const std::string_view name = piece.substr(0, colon);
        if (!isName(name)) {
            setError(error, "bad component \"" + shortened(piece) + "\" in \"" + out.kind + "=\"");
            return false;
        }
        component.name = std::string(name);
        if (colon != std::string_view::npos) {
            component.hasValue = true;
            component.value = unescapeCommas(piece.substr(colon + 1));
            // The nested text stays in value too; only "fn" components are parsed further, and
            // only when their value starts with a known kind.
            if (component.name == "fn" && isSpecification(component.value)) {
                component.nested = std::make_unique<kxInputSpec>();
                if (!parseLevel(component.value, *component.nested, depth + 1, error))
                    return false;
            }
        }
        out.components.push_back(std::move(component));
    }
    return true;
}

// The reverse of parseLevel: each value gets one more backslash before each comma. A nested
// component is recomposed from its tree rather than from value, so changes made to the tree are
// what get written.
std::string kxInputSpec::compose() const
{
    std::string out = kind + "=";
    bool first = true;
    for (const Component& component : components) {
        if (!first)
            out += ',';
        first = false;
        out += component.name;
        if (component.hasValue) {
            out += ':';
            out += escapeCommas(component.nested ? component.nested->compose() : component.value);
        }
    }
    return out;
}

// Returns the first component with that name; the pointer stays valid only until components is
// changed.
const kxInputSpec::Component* kxInputSpec::find(std::string_view name) const
{
    for (const Component& component : components) {
        if (component.name == name)
            return &component;
    }
    return nullptr;
}

std::vector<const kxInputSpec::Component*> kxInputSpec::findAll(std::string_view name) const
{
    std::vector<const Component*> out;
    for (const Component& component : components) {
        if (component.name == name)
            out.push_back(&component);
    }
    return out;
}
