#include "engine/platform/PreferencesText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// Sections: the tokens of the text (strings decoded and checked as they are scanned); the
// reader of the entries, which steps over what does not read; the writer.

namespace eng {

namespace {

// Each value is stored with its type so that an integer 1 and a float 1 stay apart.
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";
constexpr std::string_view kString = "string";

enum class Tok {
    End,
    Open,
    Close,
    OpenList,
    CloseList,
    Colon,
    Comma,
    String,
    Number,
    Word,
    Broken
};

struct Token {
    Tok kind = Tok::End;
    std::string_view raw;  // numbers and words as written
    std::string text;      // strings, decoded
    bool bad = false;      // a string that does not read (the token still ends where it should)
};

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool ends_word(char c) {
    return is_space(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' ||
           c == '"';
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_json_number(std::string_view s) {
    size_t i = 0;
    auto digits = [&]() {
        const size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i > from;
    };
    if (i < s.size() && s[i] == '-') ++i;
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == s.size();
}

void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 (overlong forms,
// encoded surrogates and code points past U+10FFFF are not well formed).
size_t utf8_length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto cont = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return i < s.size() && b(i) >= lo && b(i) <= hi;
    };
    const unsigned c = b(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = c == 0xED ? 0x9F : 0xBF;
        return cont(1, lo, hi) && cont(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
        return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

class Tokens {
  public:
    explicit Tokens(std::string_view text) : s_(text) {
        if (s_.starts_with("\xEF\xBB\xBF")) s_.remove_prefix(3);
    }

    Token next() {
        while (i_ < s_.size() && is_space(s_[i_])) ++i_;
        if (i_ == s_.size()) return {};
        const char c = s_[i_];
        auto punct = [&](Tok kind) {
            ++i_;
            return Token{kind, {}, {}, false};
        };
        switch (c) {
            case '{':
                return punct(Tok::Open);
            case '}':
                return punct(Tok::Close);
            case '[':
                return punct(Tok::OpenList);
            case ']':
                return punct(Tok::CloseList);
            case ':':
                return punct(Tok::Colon);
            case ',':
                return punct(Tok::Comma);
            case '"':
                return string();
            default:
                break;
        }
        const size_t from = i_;
        while (i_ < s_.size() && !ends_word(s_[i_])) ++i_;
        const std::string_view raw = s_.substr(from, i_ - from);
        return {is_json_number(raw) ? Tok::Number : Tok::Word, raw, {}, false};
    }

  private:
    // From the opening quote to the closing one. A string that does not read still ends at
    // its closing quote; only the end of the text before it breaks the structure.
    Token string() {
        Token t{Tok::String, {}, {}, false};
        ++i_;
        while (true) {
            if (i_ >= s_.size()) return {Tok::Broken, {}, {}, true};
            const char c = s_[i_];
            if (c == '"') {
                ++i_;
                return t;
            }
            if (c == '\\') {
                escape(t);
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                t.bad = true;
                ++i_;
                continue;
            }
            const size_t n = utf8_length(s_.substr(i_));
            if (n == 0) {
                t.bad = true;
                ++i_;
                continue;
            }
            t.text.append(s_.substr(i_, n));
            i_ += n;
        }
    }

    std::optional<uint32_t> hex4() {
        if (s_.size() - i_ < 4) return std::nullopt;
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = s_[i_ + k];
            v <<= 4;
            if (h >= '0' && h <= '9') {
                v |= static_cast<uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                v |= static_cast<uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                v |= static_cast<uint32_t>(h - 'A' + 10);
            } else {
                return std::nullopt;
            }
        }
        i_ += 4;
        return v;
    }

    // At a backslash. What follows a bad escape is read as the string's own text, so the
    // closing quote is still found.
    void escape(Token& t) {
        ++i_;
        if (i_ >= s_.size()) return;
        const char e = s_[i_++];
        switch (e) {
            case '"':
                t.text.push_back('"');
                return;
            case '\\':
                t.text.push_back('\\');
                return;
            case '/':
                t.text.push_back('/');
                return;
            case 'b':
                t.text.push_back('\b');
                return;
            case 'f':
                t.text.push_back('\f');
                return;
            case 'n':
                t.text.push_back('\n');
                return;
            case 'r':
                t.text.push_back('\r');
                return;
            case 't':
                t.text.push_back('\t');
                return;
            case 'u':
                break;
            default:
                t.bad = true;
                return;
        }
        const std::optional<uint32_t> cp = hex4();
        if (!cp) {
            t.bad = true;
            return;
        }
        if (*cp >= 0xDC00 && *cp <= 0xDFFF) {
            t.bad = true;  // a low surrogate with no high one before it
            return;
        }
        if (*cp >= 0xD800 && *cp <= 0xDBFF) {
            if (s_.substr(i_).starts_with("\\u")) {
                i_ += 2;
                const std::optional<uint32_t> low = hex4();
                if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                    append_utf8(t.text, 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00));
                    return;
                }
            }
            t.bad = true;
            return;
        }
        append_utf8(t.text, *cp);
    }

    std::string_view s_;
    size_t i_ = 0;
};

std::optional<int> int_value(const Token& v) {
    if (v.kind != Tok::Number) return std::nullopt;
    // 1.0 and 1e2 are floats to a JSON reader; a setting stored as an integer is written
    // without either.
    if (v.raw.find_first_of(".eE") != std::string_view::npos) return std::nullopt;
    int i = 0;
    const auto [end, ec] = std::from_chars(v.raw.data(), v.raw.data() + v.raw.size(), i);
    if (ec != std::errc() || end != v.raw.data() + v.raw.size()) return std::nullopt;
    return i;
}

std::optional<float> float_value(const Token& v) {
    if (v.kind == Tok::String && !v.bad) {
        if (v.text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (v.text == "INF") return std::numeric_limits<float>::infinity();
        if (v.text == "-INF") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (v.kind != Tok::Number) return std::nullopt;
    double d = 0.0;
    const auto [end, ec] = std::from_chars(v.raw.data(), v.raw.data() + v.raw.size(), d);
    if (ec != std::errc() || end != v.raw.data() + v.raw.size()) return std::nullopt;
    // Past the float range the conversion is undefined, not infinite.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

class Reader {
  public:
    explicit Reader(std::string_view text) : tokens_(text), empty_(is_blank(text)) {}

    PreferencesText read() {
        if (empty_) return broken("it is empty");
        Token t = tokens_.next();
        if (t.kind != Tok::Open) {
            const bool other_json = t.kind == Tok::OpenList || t.kind == Tok::String ||
                                    t.kind == Tok::Number || t.raw == "true" || t.raw == "false" ||
                                    t.raw == "null";
            return broken(other_json ? "it holds no settings" : kNotSettings);
        }
        t = tokens_.next();
        if (t.kind != Tok::Close) {
            while (true) {
                if (!entry(t)) return broken(kNotSettings);
                t = tokens_.next();
                if (t.kind == Tok::Close) break;
                if (t.kind != Tok::Comma) return broken(kNotSettings);
                t = tokens_.next();
            }
        }
        if (tokens_.next().kind != Tok::End) return broken(kNotSettings);
        return std::move(out_);
    }

  private:
    static constexpr const char* kNotSettings = "it is cut short or not a settings file";

    static bool is_blank(std::string_view s) {
        for (char c : s) {
            if (!is_space(c)) return false;
        }
        return true;
    }

    PreferencesText broken(std::string damage) {
        out_.damage = std::move(damage);
        return std::move(out_);
    }

    // One `"key": {...}` starting at its key. False when the structure breaks.
    bool entry(const Token& key) {
        if (key.kind != Tok::String) return false;
        if (tokens_.next().kind != Tok::Colon) return false;
        std::optional<PreferenceValue> value;
        const Token t = tokens_.next();
        if (t.kind == Tok::Open) {
            if (!entry_body(value)) return false;
        } else if (!step_over(t)) {
            return false;
        }
        if (key.bad) {
            ++out_.dropped;
        } else if (value) {
            out_.values.insert_or_assign(key.text, std::move(*value));
        } else {
            ++out_.dropped;
            out_.values.erase(key.text);
        }
        return true;
    }

    // The members of an entry after its "{". `value` stays empty when they do not make one.
    bool entry_body(std::optional<PreferenceValue>& value) {
        std::optional<std::string> type;
        Token stored;
        bool stored_is_scalar = false;
        Token t = tokens_.next();
        if (t.kind != Tok::Close) {
            while (true) {
                if (t.kind != Tok::String) return false;
                const Token name = t;
                if (tokens_.next().kind != Tok::Colon) return false;
                Token v = tokens_.next();
                const bool scalar = is_scalar(v.kind);
                if (!step_over(v)) return false;
                if (!name.bad && name.text == "type") {
                    type.reset();
                    if (v.kind == Tok::String && !v.bad) type = v.text;
                } else if (!name.bad && name.text == "value") {
                    stored = std::move(v);
                    stored_is_scalar = scalar;
                }
                t = tokens_.next();
                if (t.kind == Tok::Close) break;
                if (t.kind != Tok::Comma) return false;
                t = tokens_.next();
            }
        }
        if (!type || !stored_is_scalar) return true;
        if (*type == kInt) {
            if (auto i = int_value(stored)) value = *i;
        } else if (*type == kFloat) {
            if (auto f = float_value(stored)) value = *f;
        } else if (*type == kString) {
            if (stored.kind == Tok::String && !stored.bad) value = std::move(stored.text);
        }
        return true;
    }

    static bool is_scalar(Tok kind) {
        return kind == Tok::String || kind == Tok::Number || kind == Tok::Word;
    }

    // Past the value that starts with `t`. Settings are flat, so a nested value is never one;
    // it is skipped by matching its brackets on a list of our own, not by recursion, so no
    // depth of nesting can overflow the stack.
    bool step_over(const Token& t) {
        if (is_scalar(t.kind)) return true;
        if (t.kind != Tok::Open && t.kind != Tok::OpenList) return false;
        std::vector<Tok> open{t.kind};
        while (!open.empty()) {
            const Token n = tokens_.next();
            switch (n.kind) {
                case Tok::Open:
                case Tok::OpenList:
                    open.push_back(n.kind);
                    break;
                case Tok::Close:
                case Tok::CloseList:
                    if (open.back() != (n.kind == Tok::Close ? Tok::Open : Tok::OpenList)) {
                        return false;
                    }
                    open.pop_back();
                    break;
                case Tok::End:
                case Tok::Broken:
                    return false;
                default:
                    break;
            }
        }
        return true;
    }

    Tokens tokens_;
    bool empty_;
    PreferencesText out_;
};

// JSON has no NaN or infinities; left to the library they would be written as null, and
// the next start would find the value unreadable.
nlohmann::json float_to_json(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "INF" : "-INF";
    return f;
}

}  // namespace

PreferencesText read_preferences_text(std::string_view text) {
    return Reader(text).read();
}

std::string write_preferences_text(const PreferenceMap& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        nlohmann::json entry;
        if (auto* i = std::get_if<int>(&value)) {
            entry = {{"type", kInt}, {"value", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            entry = {{"type", kFloat}, {"value", float_to_json(*f)}};
        } else {
            entry = {{"type", kString}, {"value", std::get<std::string>(value)}};
        }
        doc[key] = std::move(entry);
    }
    // A string cut inside a UTF-8 sequence must not stop every later save.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace eng
