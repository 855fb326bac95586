// Drop-down and combo box items: the loaded-from-form selection, auto-complete while typing,
// case-insensitive matches, Up and Down in the field, the list following the text, the field's
// image, and the arrow part.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "items/KovaExtItemsCombo.h"
#include "items/ListRig.h"
#include "vcl/StdCtrls.h"

namespace kova_test {
namespace {

using kova::TKovaComboBoxItem;

// A form that loads its components as a stored one would.
class TLoadingForm : public vcl::TForm {
 public:
  using vcl::TCustomForm::BeginLoad;
  using vcl::TCustomForm::EndLoad;
  using vcl::TForm::TForm;
};

class ComboTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    FEdit = new vcl::TEdit(FForm);
    FEdit->SetParent(FForm);
    FLoader = std::make_unique<TLoadingForm>(nullptr);
  }
  void TearDown() override {
    FLoader.reset();
    ListTest::TearDown();
  }
  // A combo with the units of the demo, loaded as a stored form would load it.
  TKovaComboBoxItem* LoadUnits(const vcl::String& Text) {
    FLoader->BeginLoad();
    auto* combo = new TKovaComboBoxItem(FLoader.get());
    for (const wchar_t* unit : {L"mm", L"cm", L"in"}) combo->Strings()->Add(unit);
    combo->SetText(Text);
    Loaded = combo->Count();
    FLoader->EndLoad();
    FRoot->Add(combo);
    return combo;
  }
  // The edit control as the combo's viewer hooks it: every change of its text goes to the item.
  void Hook(TKovaComboBoxItem* Combo) {
    FEdit->OnChange = [=, this](vcl::TObject*) { Combo->HandleEditChange(FEdit, FEdit->Text()); };
    FEdit->SetText(L"");
  }
  // Types Text over the selection, as a keystroke does.
  void Type(const vcl::String& Text) {
    const vcl::String current = FEdit->Text();
    const int start = FEdit->SelStart();
    const vcl::String typed = current.substr(0, size_t(start)) + Text +
                              current.substr(size_t(start + FEdit->SelLength()));
    FEdit->SetText(typed);
    // The caret after the typed text, unless the combo completed it.
    if (FEdit->Text() == typed) FEdit->SetSelStart(start + int(Text.size()));
  }
  std::string Field() {
    const vcl::String text = FEdit->Text();
    const int start = FEdit->SelStart(), length = FEdit->SelLength();
    std::string shown(text.begin(), text.end());
    if (length > 0) shown.insert(size_t(start + length), "]").insert(size_t(start), "[");
    return shown;
  }

  vcl::TEdit* FEdit = nullptr;
  std::unique_ptr<TLoadingForm> FLoader;
  int Loaded = -1;  // sub-items while the combo was loading
};

TEST_F(ComboTest, LoadedFromAFormSelectsTheEntryOfItsTextAndShowsTheList) {
  TKovaComboBoxItem* combo = LoadUnits(L"mm");
  EXPECT_EQ(Loaded, 0);  // the list is never stored with the form
  EXPECT_EQ(combo->ItemIndex(), 0);
  ASSERT_EQ(combo->Count(), 1);
  EXPECT_EQ(combo->Items(0), combo->List());
  // A combo made in code has its list at once.
  TKovaComboBoxItem coded(nullptr);
  EXPECT_EQ(coded.Count(), 1);
  EXPECT_EQ(coded.MinListWidth(), 64);
}

TEST_F(ComboTest, TheOpenListShowsTheCurrentTextSelected) {
  TKovaComboBoxItem* combo = LoadUnits(L"mm");
  combo->SetText(L"IN");
  combo->DoPopup();
  EXPECT_EQ(combo->ItemIndex(), 2);
  combo->SetText(L"km");
  combo->DoPopup();
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ComboTest, TypingCompletesForwardAndSelectsOnlyWholeMatches) {
  TKovaComboBoxItem* combo = LoadUnits(L"");
  Hook(combo);
  std::vector<std::string> changes;
  combo->OnChange = [&](vcl::TObject*, const vcl::String& Text) {
    changes.emplace_back(Text.begin(), Text.end());
  };
  const struct {
    const wchar_t* Typed;  // nullptr: Backspace over the selection
    const char* Field;
    int ItemIndex;
  } steps[] = {
      {L"c", "c[m]", 1},  // completed, the rest selected
      {L"x", "cx", -1},   // no entry starts with cx
      {nullptr, "c", 1},  // deleting: no completion, but cm is still found and... not equal
  };
  Type(steps[0].Typed);
  EXPECT_EQ(Field(), steps[0].Field);
  EXPECT_EQ(combo->ItemIndex(), steps[0].ItemIndex);
  EXPECT_EQ(combo->Text(), L"cm");  // the text follows the selected entry
  Type(steps[1].Typed);
  EXPECT_EQ(Field(), steps[1].Field);
  EXPECT_EQ(combo->ItemIndex(), steps[1].ItemIndex);
  // Backspace: "c" is shorter than before, so it is not completed and matches no whole entry.
  FEdit->SetText(L"c");
  EXPECT_EQ(Field(), "c");
  EXPECT_EQ(combo->ItemIndex(), -1);
  FEdit->SetText(L"");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(changes.front(), "c");
}

TEST_F(ComboTest, UpperCaseTypingFindsTheEntryIgnoringCase) {
  TKovaComboBoxItem* combo = LoadUnits(L"");
  combo->SetAutoComplete(false);
  Hook(combo);
  Type(L"C");
  EXPECT_EQ(combo->ItemIndex(), -1);
  Type(L"M");
  EXPECT_EQ(Field(), "CM");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), L"cm");
}

TEST_F(ComboTest, UpAndDownInTheFieldStayWithinTheEntries) {
  TKovaComboBoxItem* combo = LoadUnits(L"");
  Show(kova::VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  auto* viewer = dynamic_cast<kova::TKovaComboBoxItemViewer*>(FHost->View()->Find(combo));
  ASSERT_NE(viewer, nullptr);
  const struct {
    WPARAM Key;
    int ItemIndex;
    const wchar_t* Text;
  } steps[] = {
      {VK_UP, -1, L""},  // no selection stays none
      {VK_DOWN, 0, L"mm"}, {VK_DOWN, 1, L"cm"}, {VK_DOWN, 2, L"in"},
      {VK_DOWN, 2, L"in"},  // the last stays
      {VK_UP, 1, L"cm"},   {VK_UP, 0, L"mm"},   {VK_UP, 0, L"mm"},
  };
  for (const auto& s : steps) {
    vcl::TMessage message{WM_KEYDOWN, s.Key, 0, 0};
    EXPECT_TRUE(viewer->HandleEditMessage(message));
    EXPECT_EQ(combo->ItemIndex(), s.ItemIndex);
    EXPECT_EQ(combo->Text(), s.Text);
  }
  vcl::TMessage other{WM_KEYDOWN, 'A', 0, 0};
  EXPECT_FALSE(viewer->HandleEditMessage(other));
}

TEST_F(ComboTest, TheFieldShowsTheSelectedEntrysImage) {
  TKovaComboBoxItem* combo = LoadUnits(L"mm");
  combo->SetImageIndex(5);
  combo->SetItemIndex(-1);
  EXPECT_EQ(combo->GetImageIndex(), 5);
  combo->SetItemIndex(2);
  EXPECT_EQ(combo->GetImageIndex(), 2);
  // One handler serves the field (index -1) and the rows.
  std::vector<std::string> asked;
  combo->OnAdjustImageIndex = [&](TKovaComboBoxItem*, const vcl::String& Text, int AIndex,
                                  int& ImageIndex) {
    asked.push_back(std::string(Text.begin(), Text.end()) + ":" + std::to_string(AIndex));
    ImageIndex += 10;
  };
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->GetImageIndex(), 11);
  EXPECT_EQ(combo->GetImageIndex(), 11);  // cached
  EXPECT_EQ(combo->List()->GetImageIndex(0), 10);
  EXPECT_EQ(asked, (std::vector<std::string>{"cm:-1", "mm:0"}));
}

TEST_F(ComboTest, TheArrowPartOpensAndADropDownListHasNoTextPart) {
  TKovaComboBoxItem* combo = LoadUnits(L"mm");
  Show(kova::VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  auto* viewer = dynamic_cast<kova::TKovaDropDownItemViewer*>(FHost->View()->Find(combo));
  ASSERT_NE(viewer, nullptr);
  const int width = viewer->BoundsRect().Width();
  const int arrow = kova::CurrentTheme->GetIntMetric(kova::METRIC_EDIT_BUTTON_WIDTH);
  EXPECT_EQ(viewer->GetIndentAfter(), arrow);
  EXPECT_TRUE(viewer->IsPtInButtonPart(width - arrow - 1, 3));
  EXPECT_FALSE(viewer->IsPtInButtonPart(width - arrow, 3));
  EXPECT_EQ(viewer->GetAccRole(), 46);
  HCURSOR cursor = nullptr;
  EXPECT_TRUE(viewer->GetCursor(width - arrow - 8, viewer->BoundsRect().Height() / 2, cursor));
  combo->SetDropDownList(true);
  EXPECT_FALSE(viewer->IsPtInButtonPart(1, 3));
  EXPECT_FALSE(viewer->GetCursor(width - arrow - 8, viewer->BoundsRect().Height() / 2, cursor));
  kova::TItemDrawInfo info;
  info.Enabled = false;
  info.Pushed = true;
  kova::TEditDrawInfo edit;
  viewer->GetEditInfo(edit, info);
  EXPECT_EQ(edit.RightButton.ButtonKind, kova::EDITBTN_DROPDOWN);
  EXPECT_EQ(edit.RightButton.ButtonState, kova::EBS_DISABLED | kova::EBS_PUSHED);
  EXPECT_EQ(edit.RightButtonWidth, arrow);
}

}  // namespace
}  // namespace kova_test
