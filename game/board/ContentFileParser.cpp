/*
 * Builds a JSON document from parser events while tracking where in the text they happen. Parse
 * refuses zero bytes, then lets nlohmann's SAX parser walk the text through cursors that publish
 * their position in a shared pointer. Start events push a frame on the open stack, end events pop
 * it, and values go into the top frame's container or become the root. An event that returns false
 * stops the parse, with the reason left in failure.
 */
#include "game/board/ContentFileParser.h"

#include <algorithm>

#include "game/board/ContentFileCursor.h"

using nlohmann::json;

engine::Result<json> ContentFileParser::Parse(std::string_view text) {
    // The parser takes a zero byte for the end of the text and would ignore all after it.
    if (std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        return engine::Result<json>::Failure("is not valid JSON (a zero byte at byte " +
                                             std::to_string(zero + 1) + ")");
    }
    const char* reached = text.data();
    ContentFileParser parser(text, &reached);
    ContentFileCursor first(text.data(), &reached);
    ContentFileCursor last(text.data() + text.size(), &reached);
    bool parsed = json::sax_parse(first, last, &parser);
    if (!parsed || !parser.failure.empty()) {
        return engine::Result<json>::Failure(parser.failure.empty() ? "is not valid JSON"
                                                                    : parser.failure);
    }
    // Moved explicitly, since a member of a local object would otherwise be copied.
    return std::move(parser.root);
}

ContentFileParser::ContentFileParser(std::string_view text, const char* const* reached)
    : text(text), reached(reached) {}

std::size_t ContentFileParser::Offset() const {
    return static_cast<std::size_t>(*reached - text.data());
}

std::string ContentFileParser::Place(std::size_t offset) const {
    std::string_view before = text.substr(0, std::min(offset, text.size()));
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Joins the open frames into a path such as levels[0].rows. A frame keeps its key after the value
// is done, so an error between two members names the earlier one.
std::string ContentFileParser::FieldPath() const {
    std::string path;
    for (std::size_t i = 0; i < open.size(); ++i) {
        const Open& frame = open[i];
        if (frame.container->is_array()) {
            // The top list's next item is the one being read; below it, the last one is open.
            std::size_t index = frame.container->size();
            if (i + 1 < open.size() && index > 0) {
                --index;
            }
            path.append("[").append(std::to_string(index)).append("]");
        } else if (!frame.key.empty()) {
            if (!path.empty()) {
                path.append(".");
            }
            path.append(frame.key);
        }
    }
    return path;
}

bool ContentFileParser::Fail(std::string message) {
    std::string field = FieldPath();
    failure = field.empty() ? std::move(message) : field + ": " + message;
    return false;
}

// Returns the stored value's address, which Enter keeps in the new frame. It stays valid because
// only the innermost container grows: a parent list gets no further items, and so cannot
// reallocate, until the child is closed.
json* ContentFileParser::Add(json value) {
    if (open.empty()) {
        root = std::move(value);
        return &root;
    }
    Open& top = open.back();
    if (top.container->is_array()) {
        top.container->push_back(std::move(value));
        return &top.container->back();
    }
    json& slot = (*top.container)[top.key];
    slot = std::move(value);
    return &slot;
}

bool ContentFileParser::Enter(json container) {
    // Checked before adding, so 32 open containers are allowed and the 33rd is refused.
    if (open.size() >= MaxDepth) {
        return Fail("nests lists and objects deeper than " + std::to_string(MaxDepth) + " levels");
    }
    json* added = Add(std::move(container));
    open.push_back({added, {}, {}});
    return true;
}

bool ContentFileParser::null() {
    Add(nullptr);
    return true;
}

bool ContentFileParser::boolean(bool value) {
    Add(value);
    return true;
}

bool ContentFileParser::number_integer(json::number_integer_t value) {
    Add(value);
    return true;
}

bool ContentFileParser::number_unsigned(json::number_unsigned_t value) {
    Add(value);
    return true;
}

bool ContentFileParser::number_float(json::number_float_t value, const std::string&) {
    Add(value);
    return true;
}

bool ContentFileParser::string(std::string& value) {
    Add(std::move(value));
    return true;
}

bool ContentFileParser::binary(json::binary_t&) {
    return Fail("holds binary data");
}

bool ContentFileParser::start_object(std::size_t) {
    return Enter(json::object());
}

// The event comes just after the closing quote is read. For {"ab" the offset is then 5, and taking
// off the name's 2 bytes and both quotes gives 1, the opening quote.
bool ContentFileParser::key(std::string& name) {
    Open& top = open.back();
    // Where the key's opening quote stands, when it holds no escapes.
    std::size_t start = Offset() >= name.size() + 2 ? Offset() - name.size() - 2 : 0;
    // Set before the duplicate check so that the path built by Fail ends in this key.
    top.key = name;
    auto [first, added] = top.keyStarts.emplace(name, start);
    if (!added) {
        return Fail("is given twice, at " + Place(first->second) + " and at " + Place(start));
    }
    return true;
}

bool ContentFileParser::end_object() {
    open.pop_back();
    return true;
}

bool ContentFileParser::start_array(std::size_t) {
    return Enter(json::array());
}

bool ContentFileParser::end_array() {
    open.pop_back();
    return true;
}

bool ContentFileParser::parse_error(std::size_t position, const std::string& lastToken,
                                    const json::exception& error) {
    // 406: the number does not fit a double (1e999).
    if (error.id == 406) {
        constexpr std::size_t shownLength = 40;
        std::string shown = lastToken.substr(0, shownLength);
        if (lastToken.size() > shownLength) {
            shown += "...";
        }
        // The position counts the bytes read up to the number's end. For [1e999] it is 6; less 5
        // for the token, that gives offset 1, which is column 2.
        std::size_t start = position >= lastToken.size() ? position - lastToken.size() : 0;
        return Fail("the number " + shown + " is too large (at " + Place(start) + ")");
    }
    // The position counts bytes from one, while Place wants an offset from zero.
    std::size_t at = position > 0 ? position - 1 : 0;
    std::string field = FieldPath();
    failure = "is not valid JSON (at byte " + std::to_string(position) + ", " + Place(at) +
              (field.empty() ? "" : ", in " + field) + ")";
    return false;
}
