#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The input specification the converter and the player read: "kind=component,component,...".
// A component is a bare name ("sts") or "name:value"; numbers inside a value are separated by
// ":". Free text inside a value (file URIs, picture paths) has every "," written as "\,"; a
// nested specification enters its parent as the value of an "fn" component, so each level of
// nesting adds one more backslash before the commas it holds. Backslashes are never doubled:
// unescaping removes exactly one backslash before each comma.
//
// The class holds one parsed level; an "fn" component that carries a specification of a known
// kind holds it parsed as `nested`. Everything is UTF-8 text; nothing here depends on Qt or
// FFmpeg, so the application, the converter program and the player library share it.
class kxInputSpec
{
public:
    struct Component
    {
        Component() = default;
        Component(const Component& other);
        Component& operator=(const Component& other);
        Component(Component&&) noexcept = default;
        Component& operator=(Component&&) noexcept = default;
        ~Component();

        std::string name;
        bool hasValue = false;
        // The value with one level of comma escaping removed. For a nested specification it
        // is that specification's text.
        std::string value;
        std::unique_ptr<kxInputSpec> nested;

        // The value split at ":" (empty pieces kept); empty without a value.
        std::vector<std::string> fields() const;
        // The fields as integers; false when a field is not a whole decimal number.
        bool intFields(std::vector<long long>& out) const;
        // The fields as numbers (a point as decimal separator); false when one is not.
        bool numberFields(std::vector<double>& out) const;
        bool operator==(const Component& other) const;
        bool operator!=(const Component& other) const { return !(*this == other); }
    };

    std::string kind;
    std::vector<Component> components;

    // Parses one specification; nested ones are parsed too (at most kMaxDepth levels). On
    // failure *error names what is wrong and where.
    static bool parse(std::string_view text, kxInputSpec& out, std::string* error = nullptr);
    // The text of the specification; parse(compose()) gives back an equal specification.
    std::string compose() const;

    const Component* find(std::string_view name) const;
    std::vector<const Component*> findAll(std::string_view name) const;
    bool operator==(const kxInputSpec& other) const;
    bool operator!=(const kxInputSpec& other) const { return !(*this == other); }

    // Every "," becomes "\,"; nothing else changes.
    static std::string escapeCommas(std::string_view text);
    // Removes one backslash before each comma that has one.
    static std::string unescapeCommas(std::string_view text);
    // Splits at the commas of this level (those with no backslash before them). The pieces
    // keep their escaping.
    static std::vector<std::string_view> splitComponents(std::string_view text);
    // Whether the text begins with a known specification kind and "=" (as opposed to a URI).
    static bool isSpecification(std::string_view text);
    // The local path of a "ufile:" URI; false for every other URI form.
    static bool localPathOfUri(std::string_view uri, std::string& path);
    // A number in the general form: at most six significant digits, trailing zeros dropped,
    // a point as decimal separator whatever the locale (printf's %g in the C locale).
    static std::string generalNumber(double value);

    static constexpr int kMaxDepth = 16;

private:
    static bool parseLevel(std::string_view text, kxInputSpec& out, int depth, std::string* error);
};
