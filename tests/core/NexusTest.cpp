// The nexus: the current theme, switching it by name, and the components' notifications, in
// the order of a whole change from the theme manager's window to the components.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/KovaNexus.h"
#include "framework/ThemeRecorders.h"
#include "vcl/Forms.h"

namespace {

using namespace kova;
using kova_test::TakeLog;
using kova_test::TFragileTheme;
using kova_test::TRecorder;
using kova_test::TRecordingTheme;
using vcl::String;

class TBrokenTheme : public TKovaTheme {
 public:
  explicit TBrokenTheme(const String& Name) : TKovaTheme(Name) {
    throw vcl::Exception(L"Cannot create " + Name);
  }
};

// The word a new instance logs for the message it gets when it is made.
std::string Created(const std::string& Name) {
  return Name + (vcl::Application->Active() ? ":1" : ":0");
}

// The log as its phases: consecutive words with the same code grouped, receivers sorted within a
// group. A change that interleaves its phases shows more than three groups.
std::string Phases(const std::string& Log) {
  std::istringstream words(Log);
  std::string word, out, code;
  std::vector<std::string> group;
  auto flush = [&] {
    if (group.empty()) return;
    std::sort(group.begin(), group.end());
    out += (out.empty() ? "" : " ") + code + "[";
    for (size_t i = 0; i < group.size(); ++i) out += (i ? " " : "") + group[i];
    out += "]";
    group.clear();
  };
  while (words >> word) {
    size_t colon = word.find(':');
    std::string name = word.substr(0, colon), rest = word.substr(colon + 1);
    size_t slash = rest.find('/');
    std::string wordCode = rest.substr(0, slash);
    if (slash != std::string::npos) name += rest.substr(slash);
    if (wordCode != code) flush();
    code = wordCode;
    group.push_back(name);
  }
  flush();
  return out;
}

class Nexus : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (IsThemeRegistered(L"OfficeXP")) return;
    RegisterTheme(L"Stripes", KovaThemeClass<TRecordingTheme>);
    RegisterTheme(L"OfficeXP", KovaThemeClass<TRecordingTheme>);
    RegisterTheme(L"Fragile", KovaThemeClass<TFragileTheme>);
    RegisterTheme(L"Broken", KovaThemeClass<TBrokenTheme>);
  }
  void SetUp() override {
    ASSERT_NE(kova::Nexus, nullptr);
    SelectTheme(L"Default");
    TakeLog();
  }
  void TearDown() override {
    for (auto& r : FRecorders) UnsubscribeThemeChanges(r.get());
    TFragileTheme::FailCreation() = false;
    SelectTheme(L"Default");
    TakeLog();
  }
  TRecorder* Subscribe(const std::string& Name) {
    FRecorders.push_back(std::make_unique<TRecorder>(Name));
    SubscribeThemeChanges(FRecorders.back().get());
    return FRecorders.back().get();
  }

 private:
  std::vector<std::unique_ptr<TRecorder>> FRecorders;
};

TEST_F(Nexus, StartsWithTheFirstBuiltInThemeCurrent) {
  ASSERT_NE(CurrentTheme, nullptr);
  EXPECT_EQ(CurrentThemeName(), L"Default");
  EXPECT_EQ(CurrentTheme->ThemeName(), L"Default");
}

TEST_F(Nexus, SelectThemeSwitchesAndTellsEveryComponent) {
  Subscribe("A");
  Subscribe("B");
  const std::string change = "A:1/1 B:1/1 A:2/1 B:2/1 A:3/1 B:3/1";
  struct Step {
    const wchar_t* Name;
    const wchar_t* Current;
    std::string Log;
  };
  const Step steps[] = {
      {L"officexp", L"OfficeXP", Created("OfficeXP") + " " + change},
      {L"Nope", L"OfficeXP", ""},  // not registered: nothing happens, nobody hears of it
      // The current theme again: made anew, and everybody is told.
      {L"OfficeXP", L"OfficeXP", Created("OfficeXP") + " " + change},
      {L"STRIPES", L"Stripes", Created("Stripes") + " " + change},
      {L"", L"Stripes", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message()
                 << "SelectTheme(" << testing::PrintToString(String(s.Name)) << ")");
    const TKovaTheme* before = CurrentTheme;
    const int created = TRecordingTheme::Created();
    SelectTheme(s.Name);
    EXPECT_EQ(CurrentThemeName(), s.Current);
    EXPECT_EQ(TakeLog(), s.Log);
    const bool switched = !s.Log.empty();
    EXPECT_EQ(TRecordingTheme::Created(), created + (switched ? 1 : 0));
    if (!switched) {
      EXPECT_EQ(CurrentTheme, before);
    }
    // The nexus was the only holder: the old instance is gone, only the current one lives.
    EXPECT_EQ(TRecordingTheme::Instances(), 1);
  }
}

TEST_F(Nexus, AFailedSwitchKeepsATheme) {
  Subscribe("C");
  struct Case {
    const wchar_t* Start;
    bool StartFails;  // the start theme cannot be made again either
    const wchar_t* Target;
    const wchar_t* Current;
    std::string Log;
  };
  const Case cases[] = {
      {L"Stripes", false, L"Broken", L"Stripes", Created("Stripes")},
      {L"Fragile", true, L"Broken", L"Default", Created("Default")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << testing::PrintToString(String(c.Start)));
    SelectTheme(c.Start);
    TakeLog();
    TFragileTheme::FailCreation() = c.StartFails;
    try {
      SelectTheme(c.Target);
      ADD_FAILURE() << "the failure was lost";
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message(), L"Cannot create Broken");
    }
    TFragileTheme::FailCreation() = false;
    ASSERT_NE(CurrentTheme, nullptr);
    EXPECT_EQ(CurrentThemeName(), c.Current);
    EXPECT_EQ(TakeLog(), c.Log);  // remade, but no component heard of a change
  }
}

TEST_F(Nexus, ComponentsSubscribeOnce) {
  TRecorder* a = Subscribe("A");
  SubscribeThemeChanges(a);
  const int count = kova::Nexus->SubscriberCount();
  SelectTheme(L"Default");
  EXPECT_EQ(TakeLog(), Created("Default") + " A:1/1 A:2/1 A:3/1");
  UnsubscribeThemeChanges(a);
  EXPECT_EQ(kova::Nexus->SubscriberCount(), count - 1);
  SelectTheme(L"Default");
  EXPECT_EQ(TakeLog(), Created("Default"));
}

TEST_F(Nexus, ASwitchAskedForDuringAChangeFollowsIt) {
  TRecorder* a = Subscribe("A");
  TRecorder* b = Subscribe("B");
  TRecorder* c = Subscribe("C");
  // A asks for another theme and B drops C, both in the middle of the first change.
  bool asked = false;
  a->OnMessage = [&](const vcl::TMessage& m) {
    if (m.Msg != KM_THEMECHANGE || m.WParam != TCC_BEGINUPDATE || asked) return;
    asked = true;
    SelectTheme(L"Stripes");
    EXPECT_EQ(CurrentThemeName(), L"OfficeXP");  // not yet
  };
  b->OnMessage = [&](const vcl::TMessage&) { UnsubscribeThemeChanges(c); };
  SelectTheme(L"OfficeXP");
  EXPECT_EQ(TakeLog(), Created("OfficeXP") + " A:1/1 B:1/1 A:2/1 B:2/1 A:3/1 B:3/1 " +
                           Created("Stripes") + " A:1/1 B:1/1 A:2/1 B:2/1 A:3/1 B:3/1");
  EXPECT_EQ(CurrentThemeName(), L"Stripes");
}

TEST_F(Nexus, ForwardsSystemChangesToTheComponents) {
  Subscribe("C");
  for (WPARAM code : {TCC_APPACTIVATED, TCC_APPDEACTIVATED}) {
    vcl::TMessage m{KM_SYSTEMCHANGE, code, 0, 0};
    kova::Nexus->Dispatch(m);
    EXPECT_EQ(TakeLog(), "C:" + std::to_string(code) + "/0");
  }
  SendMessageW(ThemeManager->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(Phases(TakeLog()), "4[C/0 Default]");
}

TEST_F(Nexus, ComponentsEndAChangeOnlyAfterEveryThemeRecomputed) {
  // A second theme that someone else holds. Themes made after the nexus stand after it in the
  // manager's list, so only the phases keep the components from ending a change too early.
  TKovaTheme* other = AcquireTheme(L"OfficeXP");
  TakeLog();
  auto* current = dynamic_cast<TRecordingTheme*>(CurrentTheme);
  auto* second = dynamic_cast<TRecordingTheme*>(other);
  ASSERT_TRUE(current && second);
  const int currentBefore = current->Recomputed(), secondBefore = second->Recomputed();
  TRecorder* c = Subscribe("C");
  int recomputedAtEnd = 0;
  c->OnMessage = [&](const vcl::TMessage& m) {
    if (m.WParam == TCC_ENDUPDATE)
      recomputedAtEnd =
          (current->Recomputed() - currentBefore) + (second->Recomputed() - secondBefore);
  };
  SendMessageW(ThemeManager->Handle(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(Phases(TakeLog()),
            "1[C/0 Default OfficeXP] 2[C/0 Default OfficeXP] 3[C/0 Default OfficeXP]");
  EXPECT_EQ(recomputedAtEnd, 2);
  ReleaseTheme(other);
}

}  // namespace
