// Font settings: the arithmetic and order of Apply, and when a change is announced.
#include <gtest/gtest.h>

#include "core/KovaFontSettings.h"

namespace {

using kova::TFontSettings;
using kova::tsDefault;
using kova::tsFalse;
using kova::tsTrue;
using vcl::TFont;

// Runs each size through Apply on a fresh font. Adding 50 before the division rounds positive
// sizes to the nearest, halves up: 10 at 25% is 2.5 and gives 3. Negative sizes get the same +50,
// so -9.9 becomes -9 and not -10.
TEST(FontSettings, ApplyScalesTheSizeWithRoundingOnTheFontsOwnScale) {
  struct Case {
    int FontSize, Percent, Expected;
  };
  const Case cases[] = {
      {8, 90, 7},     // (720 + 50) div 100
      {-11, 90, -9},  // (-990 + 50) div 100: truncates towards zero
      {8, 100, 8},    // 100 leaves the font alone
      {10, 25, 3},    // (250 + 50) div 100
      {9, 150, 14},   // (1350 + 50) div 100
      {8, 1000, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.FontSize << " pt at " << c.Percent << "%");
    TFont font;
    font.SetSize(c.FontSize);
    TFontSettings settings;
    // A percentage here, while the font's own SetSize above takes the size itself.
    settings.SetSize(c.Percent);
    settings.Apply(&font);
    EXPECT_EQ(font.Size(), c.Expected);
  }
}

TEST(FontSettings, ApplyLeavesWhatTheSettingsDoNotSay) {
  TFont font;
  font.SetName(L"Tahoma");
  font.SetSize(8);
  font.SetColor(vcl::clRed);
  font.SetStyle(vcl::fsBold | vcl::fsUnderline);
  // Kept to compare the height, which would show a change that rounding back to a size could hide.
  const LOGFONTW before = font.LogFont();
  // Fresh settings say nothing, so Apply must leave name, height, colour and style as they were.
  TFontSettings().Apply(&font);
  EXPECT_EQ(font.Name(), L"Tahoma");
  EXPECT_EQ(font.Height(), before.lfHeight);
  EXPECT_EQ(font.Color(), vcl::clRed);
  EXPECT_EQ(font.Style(), vcl::fsBold | vcl::fsUnderline);

  TFontSettings settings;
  settings.SetColor(vcl::clBlue);
  settings.SetName(L"Courier New");
  settings.Apply(&font);
  EXPECT_EQ(font.Color(), vcl::clBlue);
  EXPECT_EQ(font.Name(), L"Courier New");
}

TEST(FontSettings, EachStyleSettingSetsClearsOrLeavesItsOwnBit) {
  using Setter = void (TFontSettings::*)(kova::TTriState);
  // Pairs a setter with the one bit it may touch, so that a single loop covers all four styles.
  struct Style {
    Setter Set;
    vcl::TFontStyles Bit;
  };
  const Style styles[] = {{&TFontSettings::SetBold, vcl::fsBold},
                          {&TFontSettings::SetItalic, vcl::fsItalic},
                          {&TFontSettings::SetUnderline, vcl::fsUnderline},
                          {&TFontSettings::SetStrikeOut, vcl::fsStrikeOut}};
  const vcl::TFontStyles all = vcl::fsBold | vcl::fsItalic | vcl::fsUnderline | vcl::fsStrikeOut;
  for (const Style& s : styles) {
    SCOPED_TRACE(testing::Message() << "style bit " << s.Bit);
    // Both starts are needed: from no styles, clearing looks like leaving alone, and from all
    // styles, setting does.
    for (vcl::TFontStyles start : {vcl::TFontStyles(0), all}) {
      struct Expect {
        kova::TTriState State;
        vcl::TFontStyles Result;
      };
      // With all styles on, tsFalse for bold must leave italic, underline and strike-out standing.
      const Expect expects[] = {
          {tsDefault, start}, {tsTrue, start | s.Bit}, {tsFalse, start & ~s.Bit}};
      for (const Expect& e : expects) {
        TFont font;
        font.SetStyle(start);
        TFontSettings settings;
        (settings.*s.Set)(e.State);
        settings.Apply(&font);
        EXPECT_EQ(font.Style(), e.Result) << "state " << e.State << " on styles " << start;
      }
    }
  }
}

TEST(FontSettings, SettersAnnounceOnlyChanges) {
  TFontSettings settings;
  int changes = 0;
  settings.OnChange = [&](vcl::TObject* Sender) {
    EXPECT_EQ(Sender, &settings);
    ++changes;
  };
  // These four values are the defaults, so setting them changes nothing and must stay silent.
  settings.SetBold(tsDefault);
  settings.SetSize(100);
  settings.SetColor(vcl::clNone);
  settings.SetName(L"");
  EXPECT_EQ(changes, 0);
  settings.SetBold(tsTrue);
  settings.SetItalic(tsFalse);
  settings.SetUnderline(tsTrue);
  settings.SetStrikeOut(tsTrue);
  settings.SetSize(120);
  settings.SetColor(vcl::clRed);
  settings.SetName(L"Arial");
  // One announcement for each of the seven setters above.
  EXPECT_EQ(changes, 7);
  settings.SetName(L"Arial");
  settings.SetName(L"arial");  // names compare as strings: case counts
  EXPECT_EQ(changes, 8);
}

TEST(FontSettings, SizeOutsideItsRangeIsRejected) {
  TFontSettings settings;
  // 24 and 1001 lie just outside the range; zero and negative values are refused as well.
  for (int size : {24, 1001, -100, 0}) {
    EXPECT_THROW(settings.SetSize(size), vcl::EPropertyError) << size;
  }
  try {
    // Provokes the error once more to read its text; that it is thrown at all is checked by the
    // loop above.
    settings.SetSize(24);
  } catch (const vcl::EPropertyError& e) {
    EXPECT_EQ(e.Message(), L"Value must be between 25 and 1000");
  }
  // A refused value leaves the old one in place, here the default of 100.
  EXPECT_EQ(settings.Size(), 100);
  // Both ends of the range are allowed.
  settings.SetSize(25);
  settings.SetSize(1000);
  EXPECT_EQ(settings.Size(), 1000);
}

TEST(FontSettings, AssignCopiesAllSevenAndAnnouncesOnce) {
  TFontSettings source;
  // Each value differs from its default, so one that Assign forgot would show in the target.
  source.SetBold(tsTrue);
  source.SetItalic(tsFalse);
  source.SetUnderline(tsTrue);
  source.SetStrikeOut(tsFalse);
  source.SetSize(80);
  source.SetColor(vcl::clGreen);
  source.SetName(L"Verdana");

  TFontSettings target;
  int changes = 0;
  target.OnChange = [&](vcl::TObject*) { ++changes; };
  target.Assign(&source);
  // Seven values change, but the handler hears of them once, after a single Assign.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(target.Bold(), tsTrue);
  EXPECT_EQ(target.Italic(), tsFalse);
  EXPECT_EQ(target.Underline(), tsTrue);
  EXPECT_EQ(target.StrikeOut(), tsFalse);
  EXPECT_EQ(target.Size(), 80);
  EXPECT_EQ(target.Color(), vcl::clGreen);
  EXPECT_EQ(target.Name(), L"Verdana");

  // Equal settings: nothing to announce.
  target.Assign(&source);
  EXPECT_EQ(changes, 1);
  // One value apart: all are copied, one announcement.
  source.SetStrikeOut(tsDefault);
  target.Assign(&source);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(target.StrikeOut(), tsDefault);
}

// Only other font settings can be assigned: null and even a TFont, the very thing settings are
// applied to, raise EConvertError.
TEST(FontSettings, AssignFromAnythingElseFails) {
  TFontSettings settings;
  TFont font;
  EXPECT_THROW(settings.Assign(nullptr), vcl::EConvertError);
  EXPECT_THROW(settings.Assign(&font), vcl::EConvertError);
}

}  // namespace
