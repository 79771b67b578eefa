// Words and lines of a localized text: how the tokens group into unbreakable words and how
// the words fill the request's lines.
#include <algorithm>
#include <string_view>

#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDraw.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

namespace {

// A word holds at most this many tokens; a longer run of letters is split there.
constexpr int32_t kWordTokens = 256;

enum WordState { kLeading, kInner, kTrailing };

// Reads one word from the cursor into `word` (the tokens' count goes to *count). A token
// that ends the word is left unread. True when the word ended at the end of the text.
bool ReadWord(const char16_t** cursor, int32_t language, TextToken word[kWordTokens], int32_t* count)
{
    int32_t n = 0;
    WordState state = kLeading;
    for (;;) {
        const char16_t* before = *cursor;
        const TextToken t = NextTextToken(cursor);
        if (TextTokenKindOf(t) == kTokenEnd) {
            *count = n;
            return true;
        }
        bool take = false;
        bool complete = false;
        const bool standalone = IsStandaloneTextToken(t, language);
        const bool punctuation = IsBreakPunctuationToken(t);
        switch (state) {
        case kLeading:
            if (standalone) {
                if (n > 0)
                    break;
                take = true;
                // A standalone token takes the punctuation after it.
                const char16_t* peek = *cursor;
                if (TextTokenKindOf(t) != kTokenLineBreak && IsBreakPunctuationToken(NextTextToken(&peek)))
                    state = kTrailing;
                else
                    complete = true;
            } else {
                take = true;
                if (!punctuation)
                    state = kInner;
            }
            break;
        case kInner:
            if (!standalone) {
                take = true;
                if (punctuation)
                    state = kTrailing;
            }
            break;
        case kTrailing:
            take = punctuation;
            break;
        }
        if (!take || n >= kWordTokens) {
            *cursor = before;
            *count = n;
            return false;
        }
        word[n++] = t;
        if (complete) {
            *count = n;
            return false;
        }
    }
}

// Line widths are whole pixels, truncated after each word; `rounded` keeps them fractional
// and rounds them when the line is stored.
int32_t Layout(TextDrawContext* context, bool rounded)
{
    TextDrawParam& r = *context->request;
    if (r.isLaidOut)
        return r.textWidth;
    r.lineCount = 0;
    r.textWidth = 0;
    r.isLaidOut = 0;
    r.tokenCount = 0;
    r.text = nullptr;
    r.textStatus = 0;
    const std::u16string_view resolved =
        cons_LocalizeText::GetInstance().ResolveText(r.textId, r.isLiteral != 0, &r.textStatus, &r.shownText);
    // The tables end every text with a zero unit; a literal's storage is a string.
    r.text = resolved.data() ? resolved.data() : u"";
    context->draw = 0;

    const int32_t language = cons_LocalizeText::GetInstance().GetLanguage();
    const bool wrap = (r.styleFlags & kTextStyleWrap) != 0;
    const bool hanging = (r.styleFlags & kTextStyleHanging) != 0;
    float lineWidth = 0.0f;
    int32_t lineTokens = 0;
    bool afterLineBreak = false;
    const auto storeLine = [&] {
        // Lines past the request's last are laid out but neither stored nor drawn.
        if (r.lineCount < TextDrawParam::kMaxLines) {
            const int32_t width = rounded ? int32_t(lineWidth + 0.5f) : int32_t(lineWidth);
            r.lineWidths[r.lineCount] = width;
            r.textWidth = std::max(r.textWidth, width);
            r.lineTokenCounts[r.lineCount] = uint16_t(lineTokens);
            ++r.lineCount;
        }
        lineWidth = 0.0f;
        lineTokens = 0;
    };

    const char16_t* cursor = r.text;
    TextToken word[kWordTokens] = {};
    for (;;) {
        int32_t n = 0;
        const bool ended = ReadWord(&cursor, language, word, &n);
        float w = 0.0f;
        for (int32_t i = 0; i < n; ++i)
            w += cons_LocalizeText::DrawTextToken(context, word[i], 0.0f, 0.0f, i > 0);
        if (wrap && lineWidth + w >= float(r.wrapWidth) && lineWidth > 0 && !afterLineBreak) {
            bool hangs = false;
            if (hanging && n > 0 && IsBreakPunctuationToken(word[n - 1])) {
                const float last = cons_LocalizeText::DrawTextToken(context, word[n - 1], 0.0f, 0.0f, true);
                hangs = lineWidth + w - last < float(r.wrapWidth);
            }
            if (!hangs)
                storeLine();
        }
        lineTokens += n;
        lineWidth = rounded ? lineWidth + w : float(int32_t(lineWidth + w));
        // An empty word leaves the previous word's first token in the buffer: a text that
        // ends with a line break gets one more, empty line.
        if (TextTokenKindOf(word[0]) == kTokenLineBreak) {
            storeLine();
            afterLineBreak = true;
        } else {
            afterLineBreak = false;
        }
        if (ended)
            break;
    }
    if (lineTokens > 0)
        storeLine();
    r.tokenCount = context->tokenCounter;
    r.isLaidOut = 1;
    return r.textWidth;
}

} // namespace

int32_t cons_LocalizeText::LayoutText(TextDrawContext* context) { return Layout(context, false); }

int32_t cons_LocalizeText::LayoutTextRounded(TextDrawContext* context) { return Layout(context, true); }

int32_t cons_LocalizeText::CollectTextTokens(TextDrawParam* request, TextToken out[256])
{
    if (!request || !out)
        return 0;
    const std::u16string_view resolved = GetInstance().ResolveText(request->textId, request->isLiteral != 0,
                                                                   &request->textStatus, &request->shownText);
    const char16_t* cursor = resolved.data() ? resolved.data() : u"";
    int32_t count = 0;
    while (count < kWordTokens) {
        const TextToken t = NextTextToken(&cursor);
        if (TextTokenKindOf(t) == kTokenEnd)
            break;
        out[count++] = t;
    }
    return count;
}
