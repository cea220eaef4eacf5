// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small JSON value: enough to write the score and to read back the history
// file one line at a time. Objects keep their keys in the order written.
// Numbers are read and written without the locale (Qt sets the C library's).

#include <string>
#include <utility>
#include <vector>

class CJsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    CJsonValue() = default;
    static CJsonValue Bool(bool b);
    static CJsonValue Number(double d);
    static CJsonValue String(std::string s);
    static CJsonValue Array();
    static CJsonValue Object();

    Type GetType() const { return m_type; }
    bool IsNumber() const { return m_type == Type::Number; }
    bool IsString() const { return m_type == Type::String; }
    bool IsArray() const { return m_type == Type::Array; }
    bool IsObject() const { return m_type == Type::Object; }
    double AsNumber() const { return m_number; }
    bool AsBool() const { return m_bool; }
    const std::string& AsString() const { return m_string; }
    const std::vector<CJsonValue>& Items() const { return m_items; }
    const std::vector<std::pair<std::string, CJsonValue>>& Members() const { return m_members; }

    // Appends to an array.
    CJsonValue& Push(CJsonValue v);
    // Sets a key of an object (replacing one already there).
    CJsonValue& Set(const std::string& key, CJsonValue v);
    // The member of an object, or null when absent.
    const CJsonValue* Find(const std::string& key) const;

    // Compact text on one line.
    std::string Write() const;
    // The whole text must be one value (blanks around it allowed); false on
    // anything else, with out left unchanged.
    static bool Parse(const std::string& text, CJsonValue& out);

private:
    void WriteTo(std::string& out) const;

    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0.0;
    std::string m_string;
    std::vector<CJsonValue> m_items;
    std::vector<std::pair<std::string, CJsonValue>> m_members;
};
