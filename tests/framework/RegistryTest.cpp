// The theme registry: names in registration order, lookups that fold only A-Z, one shared
// instance per name counted by its holders, and the failures with their texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/KovaThemes.h"
#include "framework/ThemeRecorders.h"
#include "vcl/Forms.h"
#include "vcl/StringList.h"

namespace {

using namespace kova;
using kova_test::TakeLog;
using kova_test::TFragileTheme;
using kova_test::TRecordingTheme;
using vcl::String;

// A theme whose first system-change message (the one every new instance gets) fails.
class TRefusingTheme : public TRecordingTheme {
 public:
  using TRecordingTheme::TRecordingTheme;
  void Dispatch(vcl::TMessage& Message) override {
    if (Message.Msg == KM_SYSTEMCHANGE) throw vcl::Exception(L"refused");
    TRecordingTheme::Dispatch(Message);
  }
};

class Registry : public testing::Test {
 protected:
  void SetUp() override {
    ClearThemeRegistry();
    TakeLog();
    for (const wchar_t* name : {L"Default", L"Stripes", L"OfficeXP"})
      RegisterTheme(name, KovaThemeClass<TRecordingTheme>);
  }
  void TearDown() override {
    ClearThemeRegistry();
    TFragileTheme::FailCreation() = false;
    EXPECT_EQ(TRecordingTheme::Instances(), 0);
  }

  static String Names() {
    vcl::TStringList list;
    ListThemes(&list);
    String names;
    for (int i = 0; i < list.Count(); ++i) names += (i ? L"," : L"") + list.Strings(i);
    return names;
  }
};

// The failure text of Action, or "" when it succeeded.
String FailureOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const vcl::Exception& e) {
    return e.ClassName() + L": " + e.Message();
  }
  return L"";
}

TEST_F(Registry, RegistersNamesAndRefusesWhatItCannotTell) {
  const String longName(300, L'x');
  struct Case {
    String Name;
    TKovaThemeClass ThemeClass;
    String Failure;
    String Names;
  };
  const String base = L"Default,Stripes,OfficeXP";
  const Case cases[] = {
      {L"default", KovaThemeClass<TRecordingTheme>,
       L"Exception: Theme default is already registered", base},
      {L"OFFICEXP", KovaThemeClass<TRecordingTheme>,
       L"Exception: Theme OFFICEXP is already registered", base},
      {L"", KovaThemeClass<TRecordingTheme>, L"Exception: Cannot register theme", base},
      {L"Plain", nullptr, L"Exception: Cannot register theme", base},
      // Only A-Z fold: a name that differs in another letter's case is a name of its own.
      {L"\u00C9t\u00E9", KovaThemeClass<TRecordingTheme>, L"", base + L",\u00C9t\u00E9"},
      {L"\u00E9t\u00E9", KovaThemeClass<TRecordingTheme>, L"",
       base + L",\u00C9t\u00E9,\u00E9t\u00E9"},
      // Names keep at most 255 characters, and so do the names looked up.
      {longName, KovaThemeClass<TRecordingTheme>, L"",
       base + L",\u00C9t\u00E9,\u00E9t\u00E9," + String(255, L'x')},
      {String(255, L'X') + L"tail", KovaThemeClass<TRecordingTheme>,
       L"Exception: Theme " + String(255, L'X') + L" is already registered",
       base + L",\u00C9t\u00E9,\u00E9t\u00E9," + String(255, L'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "name of " << c.Name.size() << " characters");
    EXPECT_EQ(FailureOf([&] { RegisterTheme(c.Name, c.ThemeClass); }), c.Failure);
    EXPECT_EQ(Names(), c.Names);
  }
}

TEST_F(Registry, FindsNamesFoldingOnlyAsciiLetters) {
  RegisterTheme(L"\u00C9t\u00E9", KovaThemeClass<TRecordingTheme>);
  struct Case {
    String Name;
    int Index;
  };
  const Case cases[] = {
      {L"Default", 0},       {L"default", 0},        {L"STRIPES", 1}, {L"officexp", 2},
      {L"\u00C9T\u00E9", 3}, {L"\u00E9t\u00E9", -1}, {L"Office", -1}, {L"", -1},
      {L"OfficeXP ", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindTheme(c.Name), c.Index) << testing::PrintToString(c.Name);
    EXPECT_EQ(IsThemeRegistered(c.Name), c.Index >= 0);
  }
}

TEST_F(Registry, ListThemesAppendsToWhatTheListHolds) {
  vcl::TStringList list;
  list.Add(L"first");
  ListThemes(&list);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Strings(0), L"first");
  EXPECT_EQ(list.Strings(3), L"OfficeXP");
  try {
    ListThemes(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const vcl::EAssertionFailed& e) {
    EXPECT_NE(e.Message().find(L"Assertion failure"), String::npos);
    EXPECT_NE(e.Message().find(L"KovaThemes"), String::npos);
  }
}

TEST_F(Registry, SharesOneInstancePerNameCountedByItsHolders) {
  // The instance carries the registered name, whatever the caller wrote.
  TKovaTheme* first = AcquireTheme(L"officexp");
  EXPECT_EQ(first->ThemeName(), L"OfficeXP");
  EXPECT_EQ(TRecordingTheme::Instances(), 1);
  TKovaTheme* second = AcquireTheme(L"OFFICEXP");
  EXPECT_EQ(second, first);

  ReleaseTheme(second);  // another holder remains: the caller's variable is left alone
  EXPECT_EQ(second, first);
  EXPECT_EQ(TRecordingTheme::Instances(), 1);
  ReleaseTheme(first);  // the last holder: the instance goes
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(TRecordingTheme::Instances(), 0);

  // Nobody holds it now; the next holder gets a new one.
  const int created = TRecordingTheme::Created();
  TKovaTheme* again = AcquireTheme(L"OfficeXP");
  EXPECT_EQ(TRecordingTheme::Created(), created + 1);
  ReleaseTheme(again);
}

TEST_F(Registry, ANewInstanceHearsOnceWhetherTheApplicationIsActive) {
  TakeLog();
  TKovaTheme* theme = AcquireTheme(L"Stripes");
  const std::string active = vcl::Application && vcl::Application->Active() ? "1" : "0";
  EXPECT_EQ(TakeLog(), "Stripes:" + active);
  TKovaTheme* same = AcquireTheme(L"Stripes");
  EXPECT_EQ(TakeLog(), "");
  ReleaseTheme(same);
  ReleaseTheme(theme);
}

TEST_F(Registry, FailuresAndTheirTexts) {
  TKovaTheme* held = AcquireTheme(L"Default");
  TKovaTheme foreign(L"Default");  // an instance that no entry holds
  TKovaTheme* foreignPtr = &foreign;
  TKovaTheme* none = nullptr;
  struct Case {
    const char* What;
    std::function<void()> Action;
    String Failure;
  };
  const Case cases[] = {
      {"unknown name", [] { AcquireTheme(L"Nope"); }, L"Exception: Unknown theme Nope"},
      {"foreign instance", [&] { ReleaseTheme(foreignPtr); }, L"Exception: Cannot release theme"},
      {"no instance", [&] { ReleaseTheme(none); }, L"Exception: Cannot release theme"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.Action), c.Failure) << c.What;
  EXPECT_EQ(foreignPtr, &foreign);
  // The failures left the registry's own holder alone.
  EXPECT_EQ(AcquireTheme(L"Default"), held);
  ReleaseTheme(held);
  ReleaseTheme(held);
  EXPECT_EQ(held, nullptr);
}

TEST_F(Registry, AFailedCreationLeavesTheEntryUnused) {
  RegisterTheme(L"Fragile", KovaThemeClass<TFragileTheme>);
  RegisterTheme(L"Refusing", KovaThemeClass<TRefusingTheme>);
  TFragileTheme::FailCreation() = true;
  EXPECT_EQ(FailureOf([] { AcquireTheme(L"Fragile"); }), L"Exception: Cannot create Fragile");
  // The instance that refused its first message went with the exception.
  EXPECT_EQ(FailureOf([] { AcquireTheme(L"Refusing"); }), L"Exception: refused");
  EXPECT_EQ(TRecordingTheme::Instances(), 0);

  // Nothing half-made stays behind: the next acquisition creates it properly.
  TFragileTheme::FailCreation() = false;
  TKovaTheme* theme = AcquireTheme(L"Fragile");
  EXPECT_EQ(theme->ThemeName(), L"Fragile");
  ReleaseTheme(theme);
  EXPECT_EQ(theme, nullptr);
}

}  // namespace
