// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CJsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>

// The factories start from a default value, set the type tag and fill at most the one field that
// WriteTo reads for that tag. Arrays and objects start empty and grow through Push and Set.
CJsonValue CJsonValue::Bool(bool b) {
    CJsonValue v;
    v.m_type = Type::Bool;
    v.m_bool = b;
    return v;
}

CJsonValue CJsonValue::Number(double d) {
    CJsonValue v;
    v.m_type = Type::Number;
    // JSON has no text for infinity or NaN, so these become 0 and the written line can still be
    // parsed.
    v.m_number = std::isfinite(d) ? d : 0.0;
    return v;
}

CJsonValue CJsonValue::String(std::string s) {
    CJsonValue v;
    v.m_type = Type::String;
    v.m_string = std::move(s);
    return v;
}

CJsonValue CJsonValue::Array() {
    CJsonValue v;
    v.m_type = Type::Array;
    return v;
}

CJsonValue CJsonValue::Object() {
    CJsonValue v;
    v.m_type = Type::Object;
    return v;
}

// The type is not checked: items pushed to a value that is not an array are stored, but WriteTo
// leaves them out. Returning the value itself lets calls be chained.
CJsonValue& CJsonValue::Push(CJsonValue v) {
    m_items.push_back(std::move(v));
    return *this;
}

CJsonValue& CJsonValue::Set(const std::string& key, CJsonValue v) {
    // A linear search keeps the members in the order they were first set and each key unique.
    // Setting a to 1, b to 2 and then a to 3 writes {"a":3,"b":2}.
    for (auto& member : m_members) {
        if (member.first == key) {
            member.second = std::move(v);
            return *this;
        }
    }
    m_members.emplace_back(key, std::move(v));
    return *this;
}

// The result points into this value's own members, so don't hold it across a Set, which may
// overwrite or move them. A null pointer means the key is absent, while a member holding JSON null
// gives a valid pointer.
const CJsonValue* CJsonValue::Find(const std::string& key) const {
    for (const auto& member : m_members) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

namespace {

void WriteString(const std::string& s, std::string& out) {
    out += '"';
    // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative and fall
    // under the c < 0x20 test. As it is, UTF-8 text goes out unescaped.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// A recursive descent parser around one cursor, m_pos. A function that succeeds leaves the cursor
// just past what it read; one that fails ends the whole parse, except Literal, whose failure moves
// nothing. The text is held by reference and must outlive the parser.
class Parser {
public:
    explicit Parser(const std::string& text) : m_s(text) {}

    bool Document(CJsonValue& out) {
        Blank();
        if (!Value(out, 0)) return false;
        Blank();
        // Anything but blanks after the value makes the document invalid, so a line with two
        // records is refused.
        return m_pos == m_s.size();
    }

private:
    // Bounds the recursion, and so the stack, on deeply nested input. The outermost value has
    // depth 0, so a value inside 64 arrays is still read and one inside 65 is refused.
    static constexpr int kMaxDepth = 64;

    void Blank() {
        while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t' ||
                                      m_s[m_pos] == '\n' || m_s[m_pos] == '\r'))
            ++m_pos;
    }

    bool Literal(const char* word) {
        const std::string w(word);
        // compare stops at the end of the text, so a cut-off word such as "tru" simply doesn't
        // match. The cursor moves only on a match, which lets Value try one word after another.
        if (m_s.compare(m_pos, w.size(), w) != 0) return false;
        m_pos += w.size();
        return true;
    }

    bool Value(CJsonValue& out, int depth) {
        if (depth > kMaxDepth || m_pos >= m_s.size()) return false;
        const char c = m_s[m_pos];
        if (c == '{') return ObjectValue(out, depth);
        if (c == '[') return ArrayValue(out, depth);
        if (c == '"') {
            std::string s;
            if (!StringText(s)) return false;
            out = CJsonValue::String(std::move(s));
            return true;
        }
        if (Literal("true")) {
            out = CJsonValue::Bool(true);
            return true;
        }
        if (Literal("false")) {
            out = CJsonValue::Bool(false);
            return true;
        }
        if (Literal("null")) {
            out = CJsonValue();
            return true;
        }
        // Whatever starts no other kind of value is tried as a number; a stray character fails
        // there because no number character is found.
        return NumberValue(out);
    }

    bool NumberValue(CJsonValue& out) {
        const size_t start = m_pos;
        if (m_pos < m_s.size() && m_s[m_pos] == '-') ++m_pos;
        // This only finds where the number's characters end; from_chars judges their form. For
        // "1-2" the scan takes all three, but from_chars stops before the minus, so end != last
        // refuses it.
        while (m_pos < m_s.size() &&
               ((m_s[m_pos] >= '0' && m_s[m_pos] <= '9') || m_s[m_pos] == '.' ||
                m_s[m_pos] == 'e' || m_s[m_pos] == 'E' || m_s[m_pos] == '+' || m_s[m_pos] == '-'))
            ++m_pos;
        if (m_pos == start) return false;
        double d = 0;
        const char* first = m_s.data() + start;
        const char* last = m_s.data() + m_pos;
        auto [end, ec] = std::from_chars(first, last, d);
        // A number too large for a double, such as 1e999, is refused here and not turned into 0 by
        // Number.
        if (ec != std::errc() || end != last || !std::isfinite(d)) return false;
        out = CJsonValue::Number(d);
        return true;
    }

    bool Hex4(unsigned& code) {
        if (m_pos + 4 > m_s.size()) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_s[m_pos++];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= static_cast<unsigned>(h - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Appends the code point as one to four UTF-8 bytes: 0xE9 becomes 0xC3 0xA9. StringText has
    // already joined or refused surrogates, so none arrive here.
    static void Utf8(unsigned code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool StringText(std::string& out) {
        ++m_pos;  // the opening quote
        while (m_pos < m_s.size()) {
            const unsigned char c = static_cast<unsigned char>(m_s[m_pos++]);
            if (c == '"') return true;
            // JSON allows control characters in a string only as escapes, which is how WriteString
            // puts them out.
            if (c < 0x20) return false;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (m_pos >= m_s.size()) return false;
            const char e = m_s[m_pos++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (!Hex4(code)) return false;
                    if (code >= 0xD800 && code < 0xDC00) {
                        unsigned low = 0;
                        if (!Literal("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                            return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code < 0xE000) {
                        // A low surrogate with no high one before it is no character.
                        return false;
                    }
                    Utf8(code, out);
                    break;
                }
                default:
                    return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    bool ArrayValue(CJsonValue& out, int depth) {
        ++m_pos;
        CJsonValue array = CJsonValue::Array();
        Blank();
        // The empty array is settled before the loop, because the loop demands a value after each
        // comma as well as at the start; that is why "[1,]" is refused.
        if (m_pos < m_s.size() && m_s[m_pos] == ']') {
            ++m_pos;
            out = std::move(array);
            return true;
        }
        for (;;) {
            Blank();
            CJsonValue item;
            if (!Value(item, depth + 1)) return false;
            array.Push(std::move(item));
            Blank();
            if (m_pos >= m_s.size()) return false;
            const char c = m_s[m_pos++];
            if (c == ']') break;
            if (c != ',') return false;
        }
        out = std::move(array);
        return true;
    }

    bool ObjectValue(CJsonValue& out, int depth) {
        ++m_pos;
        CJsonValue object = CJsonValue::Object();
        Blank();
        if (m_pos < m_s.size() && m_s[m_pos] == '}') {
            ++m_pos;
            out = std::move(object);
            return true;
        }
        for (;;) {
            Blank();
            std::string key;
            // The quote must be tested before StringText, which steps over its first character
            // unchecked.
            if (m_pos >= m_s.size() || m_s[m_pos] != '"' || !StringText(key)) return false;
            Blank();
            if (m_pos >= m_s.size() || m_s[m_pos++] != ':') return false;
            Blank();
            CJsonValue value;
            if (!Value(value, depth + 1)) return false;
            // Set makes a repeated key keep its first position and take its last value.
            object.Set(key, std::move(value));
            Blank();
            if (m_pos >= m_s.size()) return false;
            const char c = m_s[m_pos++];
            if (c == '}') break;
            if (c != ',') return false;
        }
        out = std::move(object);
        return true;
    }

    const std::string& m_s;
    size_t m_pos = 0;
};

}  // namespace

void CJsonValue::WriteTo(std::string& out) const {
    switch (m_type) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
            out += m_bool ? "true" : "false";
            break;
        case Type::Number: {
            // Enough for both forms: the shortest text of a double takes at most 24 characters.
            char buffer[32];
            // Whole numbers as integers; others as the shortest text that reads back.
            if (std::abs(m_number) < 1e15 && m_number == std::floor(m_number)) {
                // Below 1e15 the cast fits the integer and loses nothing, as a double holds whole
                // numbers exactly up to 2^53. So 3.0 is written as 3, and negative zero as 0.
                auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer,
                                               static_cast<std::int64_t>(m_number));
                out.append(buffer, ec == std::errc() ? end : buffer);
            } else {
                auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, m_number);
                out.append(buffer, ec == std::errc() ? end : buffer);
            }
            break;
        }
        case Type::String:
            WriteString(m_string, out);
            break;
        case Type::Array: {
            out += '[';
            for (size_t i = 0; i < m_items.size(); ++i) {
                if (i) out += ',';
                m_items[i].WriteTo(out);
            }
            out += ']';
            break;
        }
        case Type::Object: {
            out += '{';
            for (size_t i = 0; i < m_members.size(); ++i) {
                if (i) out += ',';
                // Keys need the same escaping as string values.
                WriteString(m_members[i].first, out);
                out += ':';
                m_members[i].second.WriteTo(out);
            }
            out += '}';
            break;
        }
    }
}

std::string CJsonValue::Write() const {
    std::string out;
    WriteTo(out);
    return out;
}

bool CJsonValue::Parse(const std::string& text, CJsonValue& out) {
    // Parsing into a local value leaves out untouched when the text is refused.
    CJsonValue value;
    Parser parser(text);
    if (!parser.Document(value)) return false;
    out = std::move(value);
    return true;
}
