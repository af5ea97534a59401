#include "report/json_report.h"

#include "text/utf8.h"

namespace quorvane {

Json JsonString(std::string_view bytes) {
  // nlohmann's own replacement makes one U+FFFD of a broken sequence; the
  // reports have always made one of each byte, so the bytes are mended
  // here and the library sees valid UTF-8 alone.
  if (IsUtf8(bytes)) return Json(std::string(bytes));
  Text mended;
  mended.reserve(bytes.size() + 8);
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t code;
    const std::size_t length = Utf8Length(bytes, at, code);
    AppendUtf8(length == 0 ? 0xFFFD : code, mended);
    at += length == 0 ? 1 : length;
  }
  return Json(std::move(mended));
}

void AppendJson(const Json& value, Text& out) {
  out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendJsonString(std::string_view text, Text& out) { AppendJson(JsonString(text), out); }

void AppendJsonFinding(std::string_view source, const Finding& finding, bool with_suggestions,
                       const std::vector<Text>& suggestions, Text& out) {
  Json line = {{"source", JsonString(source)},
               {"line", finding.Line},
               {"column", static_cast<std::int64_t>(finding.Column)},
               {"word", JsonString(finding.Word)},
               {"kind", finding.Comment ? "comment" : "literal"}};
  if (with_suggestions) {
    Json listed = Json::array();
    for (const Text& suggestion : suggestions) listed.push_back(JsonString(suggestion));
    line["suggestions"] = std::move(listed);
  }
  AppendJson(line, out);
  out += '\n';
}

}  // namespace quorvane
