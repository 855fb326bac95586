#include "tb/TBText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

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
    return false;
  });
}

void TBTextFinalize() {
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
  ResolveHiddenPrefix(Text, Format);
  return DrawTextW(DC, Text.c_str(), int(Text.size()), R.Win(), Format);
}

int PrefixTextWidth(HDC DC, const String& Text, UINT Format) {
  String shown = ResolvePrefixes(Text, Format).Text;
  return ExtentOf(DC, shown, shown.size());
}

void DrawRotatedText(HDC DC, const String& Text, const TRect& R, UINT Format) {
  TPrefixedText text = ResolvePrefixes(Text, Format);
  TEXTMETRICW metrics{};
  GetTextMetricsW(DC, &metrics);
  int length = ExtentOf(DC, text.Text, text.Text.size());
  if ((Format & DT_END_ELLIPSIS) && length > R.Height()) {
    ShortenWithEllipsis(DC, text, R.Height());
    length = ExtentOf(DC, text.Text, text.Text.size());
  }
  // The font turned by 270 degrees puts the reference point of TextOut at the run's top-right
  // corner: the glyph cells reach tmHeight to the left of it.
  int right = R.Right;
  if (Format & DT_VCENTER)
    right = (R.Left + R.Right + metrics.tmHeight) / 2;
  else if (Format & DT_BOTTOM)
    right = R.Left + metrics.tmHeight;
  int top = R.Top;
  if (Format & DT_CENTER)
    top = (R.Top + R.Bottom - length) / 2;
  else if (Format & DT_RIGHT)
    top = R.Bottom - length;

  // The accelerator's underline runs one pixel below the baseline, along its character.
  int underlineFrom = 0, underlineTo = 0;
  if (text.Underlined >= 0) {
    underlineFrom = top + ExtentOf(DC, text.Text, size_t(text.Underlined));
    underlineTo = top + ExtentOf(DC, text.Text, size_t(text.Underlined) + 1);
  }

  vcl::UniqueFont rotated = CreateRotatedFont(HFONT(GetCurrentObject(DC, OBJ_FONT)));
  if (!rotated) return;
  vcl::SavedDC saved(DC);
  if (!(Format & DT_NOCLIP)) IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  SelectObject(DC, rotated.Get());
  SetTextAlign(DC, TA_TOP | TA_LEFT);
  TextOutW(DC, right, top, text.Text.c_str(), int(text.Text.size()));
  if (text.Underlined < 0) return;
  const int x = right - metrics.tmAscent - 1;
  SelectObject(DC, GetStockObject(DC_PEN));
  SetDCPenColor(DC, GetTextColor(DC));
  MoveToEx(DC, x, underlineFrom, nullptr);
  LineTo(DC, x, underlineTo);
}

vcl::TSize RotatedTextSize(HDC DC, const String& Text, UINT Format) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(DC, &metrics);
  return {metrics.tmHeight, PrefixTextWidth(DC, Text, Format)};
}

}  // namespace tb
