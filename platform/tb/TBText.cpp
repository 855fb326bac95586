#include "tb/TBText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tb/TBBackBuffer.h"
#include "tb/TBView.h"
#include "vcl/ShortCuts.h"
#include "vcl/UtilityWindow.h"

namespace tb {

using vcl::String;
using vcl::TRect;

namespace {

// ---- Menu font --------------------------------------------------------------------------------

struct TMenuFontState {
  std::unique_ptr<vcl::TFont> Font;
  LOGFONTW Current{};
  HWND Watcher = nullptr;
  std::vector<std::pair<int, std::function<void()>>> Listeners;
  int NextListenerId = 1;
};

TMenuFontState& MenuFontState() {
  static TMenuFontState state;
  return state;
}

LOGFONTW SystemMenuFont() {
  // The wide structure without the trailing padded-border field: the size every system since XP
  // accepts for the wide call.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = UINT(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
    return metrics.lfMenuFont;
  LOGFONTW fallback{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(fallback), &fallback);
  return fallback;
}

// ---- Prefixes ---------------------------------------------------------------------------------

// The text as drawn and the index of its underlined character (-1 for none).
struct TPrefixedText {
  String Text;
  int Underlined = -1;
};

TPrefixedText ResolvePrefixes(const String& Caption, UINT Format) {
  if (Format & DT_NOPREFIX) return {Caption, -1};
  TPrefixedText result{vcl::StripHotkey(Caption), -1};
  if (Format & DT_HIDEPREFIX) return result;
  // The character after the last single "&" is the accelerator; "&&" stands for one "&".
  int out = 0;
  for (size_t i = 0; i < Caption.size(); ++i, ++out) {
    if (Caption[i] != L'&') continue;
    if (i + 1 < Caption.size() && Caption[i + 1] != L'&') result.Underlined = out;
    ++i;
  }
  if (result.Underlined >= int(result.Text.size())) result.Underlined = -1;
  return result;
}

int ExtentOf(HDC DC, const String& Text, size_t Count) {
  SIZE size{};
  if (Count) GetTextExtentPoint32W(DC, Text.c_str(), int(Count), &size);
  return size.cx;
}

// Cuts the text so that it and a trailing "..." fit into Length.
void ShortenWithEllipsis(HDC DC, TPrefixedText& Text, int Length) {
  static const String ellipsis = L"...";
  int room = Length - ExtentOf(DC, ellipsis, ellipsis.size());
  int fit = 0;
  SIZE size{};
  if (room > 0)
    GetTextExtentExPointW(DC, Text.Text.c_str(), int(Text.Text.size()), room, &fit, nullptr, &size);
  Text.Text.resize(size_t(fit));
  Text.Text += ellipsis;
  if (Text.Underlined >= fit) Text.Underlined = -1;
}

// ---- Where a run's ink lies ------------------------------------------------------------------
// The system may draw a run wider than its measuring calls say (Wine places small glyphs further
// apart than it measures them; an italic or a "y" reaches past its last cell everywhere), which
// cuts off the end of text drawn into a box of the measured size. Runs are measured by the ink
// the system draws for them, once per font and text.

// Along a run drawn with the pen at 0: its ink starts Lead pixels before the pen and ends at
// InkEnd; Extent is what the measuring calls give.
struct TRunInk {
  int Lead = 0, InkEnd = 0, Extent = 0;
  bool Inked = false;
  // The box that holds the ink and the measured extent.
  int Length() const { return Lead + std::max(Extent, InkEnd); }
};

// The runs measured in one font, and the scratch picture they are drawn into.
struct TFontInks {
  LOGFONTW Font{};
  // The font made again for the scratch picture, where it stays selected from one run to the next
  // (selecting a font costs more than drawing a caption).
  vcl::UniqueFont Copy;
  int Pad = 0, Height = 1;  // room around a run for ink before and after its cells
  std::unordered_map<String, TRunInk> Runs;
};

struct TInkCache {
  std::vector<std::unique_ptr<TFontInks>> Fonts;  // a program draws in few fonts
  size_t Runs = 0;
  vcl::TBitmap Scratch{1, 1, vcl::pf32bit};
};

TInkCache& InkCache() {
  static TInkCache cache;
  return cache;
}

TRunInk DrawnInk(HDC DC, TFontInks& Font, vcl::TBitmap& Scratch, const String& Text) {
  const int extent = ExtentOf(DC, Text, Text.size());
  const int width = extent + 2 * Font.Pad, height = Font.Height;
  if (Scratch.Width() < width || Scratch.Height() < height)
    Scratch.SetSize(std::max(Scratch.Width(), width), std::max(Scratch.Height(), height));
  HDC dc = Scratch.Canvas()->Handle();
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  // The picture's canvas puts its own font back before its handle goes. Without a copy the
  // caller's font is borrowed for the run.
  std::optional<vcl::SelectGuard> borrowed;
  if (!Font.Copy)
    borrowed.emplace(dc, GetCurrentObject(DC, OBJ_FONT));
  else if (GetCurrentObject(dc, OBJ_FONT) != Font.Copy.Get())
    SelectObject(dc, Font.Copy.Get());
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  ExtTextOutW(dc, Font.Pad, 0, 0, nullptr, Text.c_str(), UINT(Text.size()), nullptr);
  GdiFlush();
  int first = width, last = -1;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = Scratch.ScanLine(y);
    for (int x = 0; x < width; ++x)
      if ((row[x] & 0xFFFFFF) != 0xFFFFFF) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  }
  if (last < 0) return {0, 0, extent, false};
  return {std::max(0, Font.Pad - first), last + 1 - Font.Pad, extent, true};
}

TFontInks& FontInksOf(HDC DC) {
  LOGFONTW font{};
  GetObjectW(GetCurrentObject(DC, OBJ_FONT), sizeof(font), &font);
  auto& fonts = InkCache().Fonts;
  for (auto& known : fonts)
    if (std::memcmp(&known->Font, &font, sizeof(font)) == 0) return *known;
  auto& added = *fonts.emplace_back(std::make_unique<TFontInks>());
  added.Font = font;
  added.Copy.Reset(CreateFontIndirectW(&font));
  TEXTMETRICW metrics{};
  GetTextMetricsW(DC, &metrics);
  added.Pad = std::max(int(metrics.tmMaxCharWidth), int(metrics.tmHeight));
  added.Height = std::max(1, int(metrics.tmHeight));
  return added;
}

// The run's ink in the DC's current font, remembered by the font's description and the text.
TRunInk RunInk(HDC DC, const String& Text) {
  if (Text.empty()) return {};
  TFontInks& font = FontInksOf(DC);
  if (auto it = font.Runs.find(Text); it != font.Runs.end()) return it->second;
  TInkCache& cache = InkCache();
  // A bound for programs that draw ever new texts, far above what a program's menus and toolbars
  // show at once: a layout of all of them measures each run once.
  if (cache.Runs >= 32768) {
    for (auto& known : cache.Fonts) known->Runs.clear();
    cache.Runs = 0;
  }
  ++cache.Runs;
  return font.Runs.emplace(Text, DrawnInk(DC, font, cache.Scratch, Text)).first->second;
}

// The run with its pen at (X, Y) in the DC's font, alignment and colours.
void DrawRun(HDC DC, int X, int Y, const String& Text) {
  if (Text.empty()) return;
  ExtTextOutW(DC, X, Y, 0, nullptr, Text.c_str(), UINT(Text.size()), nullptr);
}

// The accelerator's underline of a run along the baseline, from its character's start to the next
// one's; Across is the line's place across the run.
void DrawUnderline(HDC DC, const TPrefixedText& Text, int Start, int Across, bool Downwards) {
  if (Text.Underlined < 0) return;
  const size_t index = size_t(Text.Underlined);
  const String character = Text.Text.substr(index, 1);
  int from = Start + ExtentOf(DC, Text.Text, index);
  // Where the system drew the character: the ink of the text up to it ends where its own ink does.
  const TRunInk upTo = RunInk(DC, Text.Text.substr(0, index + 1)), alone = RunInk(DC, character);
  if (upTo.Inked && alone.Inked) from = Start + upTo.InkEnd - alone.InkEnd;
  const int to = from + ExtentOf(DC, character, 1);
  vcl::SavedDC saved(DC);
  SelectObject(DC, GetStockObject(DC_PEN));
  SetDCPenColor(DC, GetTextColor(DC));
  if (Downwards) {
    MoveToEx(DC, Across, from, nullptr);
    LineTo(DC, Across, to);
  } else {
    MoveToEx(DC, from, Across, nullptr);
    LineTo(DC, to, Across);
  }
}

// Where a run's pen goes along a line from Start to End: at the start, centred (DT_CENTER) or at
// the end (DT_RIGHT), its ink box inside; DT_END_ELLIPSIS first shortens a run that does not fit.
int PenAlong(HDC DC, TPrefixedText& Text, int Start, int End, UINT Format) {
  TRunInk ink = RunInk(DC, Text.Text);
  if ((Format & DT_END_ELLIPSIS) && ink.Length() > End - Start) {
    ShortenWithEllipsis(DC, Text, End - Start);
    ink = RunInk(DC, Text.Text);
    // Drawn wider than measured, the shortened run loses more characters before its "...".
    static const size_t dots = 3;
    while (ink.Length() > End - Start && Text.Text.size() > dots) {
      Text.Text.erase(Text.Text.size() - dots - 1, 1);
      if (Text.Underlined >= int(Text.Text.size() - dots)) Text.Underlined = -1;
      ink = RunInk(DC, Text.Text);
    }
  }
  int at = Start;
  if (Format & DT_CENTER)
    at = (Start + End - ink.Length()) / 2;
  else if (Format & DT_RIGHT)
    at = End - ink.Length();
  return at + ink.Lead;
}

// The formats TBDrawText lays out itself; any other flag (word breaks, tabs, path ellipses, ...)
// leaves the layout to the system.
constexpr UINT kOwnLayoutFormats = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_SINGLELINE |
                                   DT_NOCLIP | DT_CALCRECT | DT_NOPREFIX | DT_HIDEPREFIX |
                                   DT_END_ELLIPSIS;

// The lines of a text: broken at CR LF, LF or CR unless DT_SINGLELINE.
std::vector<String> Lines(const String& Text, UINT Format) {
  if (Format & DT_SINGLELINE) return {Text};
  std::vector<String> lines(1);
  for (size_t i = 0; i < Text.size(); ++i) {
    const wchar_t c = Text[i];
    if (c != L'\r' && c != L'\n') {
      lines.back() += c;
      continue;
    }
    if (c == L'\r' && i + 1 < Text.size() && Text[i + 1] == L'\n') ++i;
    lines.emplace_back();
  }
  return lines;
}

}  // namespace

vcl::TFont* MenuFont() {
  TMenuFontState& state = MenuFontState();
  if (!state.Font) {
    state.Font = std::make_unique<vcl::TFont>();
    RefreshMenuFont();
  }
  return state.Font.get();
}

bool RefreshMenuFont() {
  TMenuFontState& state = MenuFontState();
  if (!state.Font) {
    MenuFont();
    return true;
  }
  LOGFONTW font = SystemMenuFont();
  if (std::memcmp(&font, &state.Current, sizeof(font)) == 0) return false;
  state.Current = font;
  vcl::UniqueFont handle(CreateFontIndirectW(&font));
  if (handle) state.Font->SetHandle(handle.Get());
  // A listener may remove itself or others (a view freed in a relayout).
  for (const auto& [id, listener] : std::vector(state.Listeners))
    if (std::ranges::any_of(state.Listeners, [id](const auto& l) { return l.first == id; }))
      listener();
  return true;
}

int AddMenuFontListener(std::function<void()> Listener) {
  TMenuFontState& state = MenuFontState();
  state.Listeners.emplace_back(state.NextListenerId, std::move(Listener));
  return state.NextListenerId++;
}

void RemoveMenuFontListener(int Id) {
  std::erase_if(MenuFontState().Listeners, [Id](const auto& l) { return l.first == Id; });
}

void TBTextInitialize() {
  TMenuFontState& state = MenuFontState();
  if (state.Watcher) return;
  state.Watcher = vcl::AllocateHWnd([](vcl::TMessage& Message) {
    if (Message.Msg == WM_SETTINGCHANGE) RefreshMenuFont();
    // The views' kept pictures go when memory runs short, and when the display's format or the
    // system's colours or visual styles change under every picture.
    if (Message.Msg == WM_DISPLAYCHANGE)
      DisplayChanged();
    else if (Message.Msg == WM_COMPACTING || Message.Msg == WM_SYSCOLORCHANGE ||
             Message.Msg == WM_THEMECHANGED)
      TTBBackBuffer::ReleaseAll();
    return false;
  });
}

void TBTextFinalize() {
  TInkCache& inks = InkCache();
  inks.Scratch.SetSize(0, 0);  // no font copy is selected in it any more
  inks.Fonts.clear();
  inks.Runs = 0;
  TMenuFontState& state = MenuFontState();
  if (state.Watcher) vcl::DeallocateHWnd(state.Watcher);
  state = {};
}

vcl::UniqueFont CreateRotatedFont(HFONT Font) {
  LOGFONTW font{};
  if (!GetObjectW(Font, sizeof(font), &font)) return {};
  font.lfEscapement = font.lfOrientation = 2700;
  return vcl::UniqueFont(CreateFontIndirectW(&font));
}

void ResolveHiddenPrefix(String& Text, UINT& Format) {
  if (!(Format & DT_HIDEPREFIX) || (Format & DT_NOPREFIX)) return;
  Text = vcl::StripHotkey(Text);
  Format = (Format & ~UINT(DT_HIDEPREFIX)) | DT_NOPREFIX;
}

int TBDrawText(HDC DC, String Text, TRect& R, UINT Format) {
  if (Format & ~kOwnLayoutFormats) {
    ResolveHiddenPrefix(Text, Format);
    return DrawTextW(DC, Text.c_str(), int(Text.size()), R.Win(), Format);
  }
  TEXTMETRICW metrics{};
  GetTextMetricsW(DC, &metrics);
  const int lineHeight = metrics.tmHeight;
  std::vector<TPrefixedText> lines;
  for (const String& line : Lines(Text, Format)) lines.push_back(ResolvePrefixes(line, Format));
  const int height = lineHeight * int(lines.size());
  if (Format & DT_CALCRECT) {
    int width = 0;
    for (const TPrefixedText& line : lines) width = std::max(width, RunInk(DC, line.Text).Length());
    R.Right = R.Left + width;
    R.Bottom = R.Top + height;
    return height;
  }

  vcl::SavedDC saved(DC);
  if (!(Format & DT_NOCLIP)) IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  SetTextAlign(DC, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  int y = R.Top;
  if (Format & DT_SINGLELINE) {
    if (Format & DT_VCENTER)
      y = R.Top + (R.Height() - lineHeight) / 2;
    else if (Format & DT_BOTTOM)
      y = R.Bottom - lineHeight;
  }
  for (TPrefixedText& line : lines) {
    const int x = PenAlong(DC, line, R.Left, R.Right, Format);
    DrawRun(DC, x, y, line.Text);
    DrawUnderline(DC, line, x, y + metrics.tmAscent + 1, false);
    y += lineHeight;
  }
  return height;
}

int PrefixTextWidth(HDC DC, const String& Text, UINT Format) {
  return RunInk(DC, ResolvePrefixes(Text, Format).Text).Length();
}

void DrawRotatedText(HDC DC, const String& Text, const TRect& R, UINT Format) {
  TPrefixedText text = ResolvePrefixes(Text, Format);
  TEXTMETRICW metrics{};
  GetTextMetricsW(DC, &metrics);
  // Measured in the unturned font: the turned one runs the same length.
  const int top = PenAlong(DC, text, R.Top, R.Bottom, Format);
  // The font turned by 270 degrees puts the reference point of TextOut at the run's top-right
  // corner: the glyph cells reach tmHeight to the left of it.
  int right = R.Right;
  if (Format & DT_VCENTER)
    right = (R.Left + R.Right + metrics.tmHeight) / 2;
  else if (Format & DT_BOTTOM)
    right = R.Left + metrics.tmHeight;

  vcl::UniqueFont rotated = CreateRotatedFont(HFONT(GetCurrentObject(DC, OBJ_FONT)));
  if (!rotated) return;
  vcl::SavedDC saved(DC);
  if (!(Format & DT_NOCLIP)) IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  // The accelerator's underline runs one pixel below the baseline, along its character.
  DrawUnderline(DC, text, top, right - metrics.tmAscent - 1, true);
  SelectObject(DC, rotated.Get());
  SetTextAlign(DC, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  DrawRun(DC, right, top, text.Text);
}

vcl::TSize RotatedTextSize(HDC DC, const String& Text, UINT Format) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(DC, &metrics);
  return {metrics.tmHeight, PrefixTextWidth(DC, Text, Format)};
}

}  // namespace tb
