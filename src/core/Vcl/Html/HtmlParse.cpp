// The markup grammar: THTMLRender's parser. It hands every run of text, every line break and
// every picture to the layout (AddText) as it goes.
#include <utility>

#include "Vcl/Html/Graphics.h"
#include "Vcl/Html/HtmlStyle.h"

namespace vcl::html {

namespace {

using project::system::TSysCharSet;

const TSysCharSet kNameChars = TSysCharSet::Range(u'0', u'9').AddRange(u'A', u'Z').AddRange(u'a', u'z').Add(u'_');
const TSysCharSet kAttributeNameChars = TSysCharSet(kNameChars).Add(u'-');
const TSysCharSet kTagNameEnd = {u' ', u'"', u'\''};
const TSysCharSet kAttributeNameEnd = {u' ', u'='};
const TSysCharSet kUnquotedValueEnd = {u' ', u'/', u'>'};

}  // namespace

THtmlNode* THTMLRender::NewNode(TTagType tagType) {
  FNodes.push_back(CreateHtmlNode(this, tagType));
  return FNodes.back().get();
}

// The source text from a position up to the cursor, without the line breaks the cursor skips.
std::u16string THTMLRender::Source(int32_t fromPosition) const {
  const THTMLTextParser& parser = *FParser;
  const int32_t end = parser.Eof() ? parser.DataLength() + 1 : parser.Position();
  std::u16string text;
  for (int32_t i = fromPosition; i < end; ++i) {
    const char16_t c = parser.Data()[static_cast<size_t>(i - 1)];
    if (c != u'\r' && c != u'\n') text += c;
  }
  return text;
}

void THTMLRender::FlushText(std::u16string& buffer, THtmlNode* node, bool lineBreak, bool last) {
  while (AddText(buffer, node, lineBreak, last)) {
  }
  buffer.clear();
}

void THTMLRender::ParseContent(THtmlNode* node, int32_t depth) {
  THTMLTextParser& parser = *FParser;
  std::u16string buffer;
  for (;;) {
    if (parser.Eof()) {  // unclosed elements end with the text
      FlushText(buffer, node, false, false);
      return;
    }
    if (parser.Token() != u'<') {
      buffer += parser.Token();
      parser.Next();
      continue;
    }

    const int32_t tagStart = parser.Position();
    parser.Next();
    parser.SkipSpace();
    if (parser.Eof()) {  // a "<" at the end is text
      buffer += Source(tagStart);
      continue;
    }

    if (parser.Token() != u'/') {
      const std::u16string name = parser.StringToken(kTagNameEnd, kNameChars, true, 0);
      const TTagType tag = HtmlTagByName(name);
      parser.SkipSpace();
      if (tag == TTagType::tagUnknow || depth >= kMaxHtmlNestingDepth) {
        buffer += Source(tagStart);  // the rest of the tag follows as text
        continue;
      }
      THtmlNode* child = NewNode(tag);
      node->AppendChild(child);
      ParseAttributes(child);
      FlushText(buffer, node, tag == TTagType::tagBR, false);  // text before a BR ends its line
      if (child->IsSingleTag()) {
        std::u16string empty;
        FlushText(empty, child, false, true);
      } else {
        ParseContent(child, depth + 1);
      }
      continue;
    }

    parser.Next();  // the "/"
    parser.SkipSpace();
    if (parser.Eof()) {
      buffer += Source(tagStart);
      continue;
    }
    const std::u16string name = parser.StringToken({}, kNameChars, true, 0);
    const bool isBreak = name == u"BR";
    if (isBreak || name == node->Name()) {
      parser.SkipSpace();
      if (!parser.Eof() && parser.Token() == u'>') {
        // "</br>" breaks the line and also ends the current element.
        FlushText(buffer, node, isBreak, true);
        parser.Next();
        if (node->Parent() != nullptr) return;
        continue;
      }
    }
    buffer += Source(tagStart);  // an unmatched closing tag is shown as it stands
  }
}

void THTMLRender::ParseAttributes(THtmlNode* node) {
  THTMLTextParser& parser = *FParser;
  while (!parser.Eof()) {
    const char16_t c = parser.Token();
    if (c == u'>') {
      parser.Next();
      return;
    }
    if (c == u'/') {
      parser.Next();
      parser.SkipSpace();
      if (!parser.Eof() && parser.Token() == u'>') {
        parser.Next();
        return;
      }
      continue;
    }
    const std::u16string name = parser.StringToken(kAttributeNameEnd, kAttributeNameChars, true, 0);
    if (name.empty()) {
      parser.Next();  // not an attribute: skip the character
      continue;
    }
    // A name without "=" is skipped alone, so that the character after it (the tag's end, or
    // the next attribute) is read as it stands.
    parser.SkipSpace();
    if (parser.Eof() || parser.Token() != u'=') continue;
    parser.Next();
    if (parser.Eof()) return;
    const std::u16string value = parser.ReadParamValue(kUnquotedValueEnd, 0);
    const std::u16string_view trimmed = TrimText(value);
    if (!trimmed.empty()) node->SetAttribute(name, trimmed);
  }
}

}  // namespace vcl::html
