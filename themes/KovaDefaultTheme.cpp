// The Default theme's life: its subscription to system changes, its face colour, and the unit's
// caption font.
#include "themes/KovaDefaultTheme.h"

#include <memory>

#include "framework/KovaUtils.h"
#include "vcl/Graphics.h"

namespace kova {

namespace {
std::unique_ptr<vcl::TFont> FDefaultCaptionFont;
}

TKovaDefaultTheme::TKovaDefaultTheme(const String& Name) : TKovaTheme(Name) {
  SubscribeSystemChanges(this);
  RefreshColors();
}

TKovaDefaultTheme::~TKovaDefaultTheme() { UnsubscribeSystemChanges(this); }

void TKovaDefaultTheme::RefreshColors() { FFaceColor = ToolbarFaceColor; }

bool TKovaDefaultTheme::UsesVisualStyles() const { return VisualStylesActive; }

void TKovaDefaultTheme::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case KM_SYSTEMCHANGE:
      if (Message.WParam == TCC_RECOMPUTE) RefreshColors();
      break;
    default:
      TKovaTheme::Dispatch(Message);
  }
}

vcl::TFont* DefaultCaptionFont() {
  vcl::Assert(FDefaultCaptionFont != nullptr, L"KovaDefaultTheme");
  return FDefaultCaptionFont.get();
}

void KovaDefaultThemeInitialize() {
  // A copy of the small-caption font as the system tells it now (the default font when it does
  // not): the work objects' own copy is remade on every system change.
  auto font = std::make_unique<vcl::TFont>();
  font->Assign(SmallCaptionFont());
  FDefaultCaptionFont = std::move(font);
}

void KovaDefaultThemeFinalize() { FDefaultCaptionFont.reset(); }

}  // namespace kova
