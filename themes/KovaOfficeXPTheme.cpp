// The OfficeXP theme's life: its share of the themes' glyph list, its subscription to system
// changes, and the unit's registration.
#include "themes/KovaOfficeXPTheme.h"

#include "themes/KovaThemeGlyphs.h"

namespace kova {

namespace {
// Live OfficeXP instances; the glyph list's own count includes the Stripes themes too.
int FInstances = 0;
}  // namespace

TKovaOfficeXPTheme::TKovaOfficeXPTheme(const String& Name) : TKovaTheme(Name) {
  detail::AcquireGlyphImages();
  SubscribeSystemChanges(this);
  RefreshColors();
  ++FInstances;
}

TKovaOfficeXPTheme::~TKovaOfficeXPTheme() {
  --FInstances;
  UnsubscribeSystemChanges(this);
  detail::ReleaseGlyphImages();
}

vcl::TCustomImageList* TKovaOfficeXPTheme::GlyphList() { return detail::GlyphImages(); }

int TKovaOfficeXPTheme::GlyphListUsers() { return FInstances; }

void TKovaOfficeXPTheme::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case KM_SYSTEMCHANGE:
      if (Message.WParam == TCC_RECOMPUTE) RefreshColors();
      break;
    default:
      TKovaTheme::Dispatch(Message);
  }
}

void KovaOfficeXPThemeInitialize() {
  RegisterTheme(L"OfficeXP", KovaThemeClass<TKovaOfficeXPTheme>);
}

// The registry entry goes when the theme unit empties the registry; the glyph list goes with
// the last instance.
void KovaOfficeXPThemeFinalize() {}

}  // namespace kova
