// The main form's status bar and the contents of its panels: the "Theme" panel's page scroller
// with labels, check boxes, radio buttons, the theme list and an embedded toolbar, and the
// contents of "DP1" and "DP2".
#include "demo/Unit1.h"

#include "framework/KovaThemes.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace kova;

namespace demo {

namespace {

// Aligned controls of one side keep the order of their tops (bottoms): each new one goes after
// the last, far enough apart that the heights they take on when measured change nothing.
int NextTop(TWinControl* Parent) { return (Parent->ControlCount() + 1) * 1000; }

// Text objects measure their height once they have a window; until then they keep the height a
// designer would have given them, so that the stack is in order before that.
template <class T>
T* Place(T* Control, TWinControl* Parent, TAlign Align) {
  // NextTop must be read before SetParent, or the control would count itself. In an empty parent
  // it gives 1000, with two controls already there 3000.
  Control->SetTop(NextTop(Parent));
  // A height the caller has chosen is kept: the theme list's panel arrives with 90, while a new
  // label that reports 0 gets 20.
  if (Control->Height() == 0) Control->SetHeight(20);
  Control->SetAlign(Align);
  // Parenting comes last so that the first alignment already sees the final top, height and side.
  Control->SetParent(Parent);
  return Control;
}

// Leaves the label without a name; KovaLabel1, which FormCreate needs later, is named by its
// caller.
TKovaLabel* AddLabel(TComponent* Owner, TWinControl* Parent, const String& Caption, TAlign Align) {
  auto* label = new TKovaLabel(Owner);
  label->SetCaption(Caption);
  label->Font()->SetStyle(fsBold);
  label->SetUnderline(true);
  label->Margins()->SetTop(4);
  return Place(label, Parent, Align);
}

// Check boxes and radio buttons sit under their label, in from its left edge.
template <class T>
T* AddCheck(TComponent* Owner, TWinControl* Parent, const String& Name, const String& Caption,
            TAlign Align) {
  // T is a check box or a radio button; both offer the setters used here. Name must be unique
  // among Owner's components, since an owner rejects duplicates.
  auto* check = new T(Owner);
  check->SetName(Name);
  check->SetCaption(Caption);
  check->Margins()->SetLeft(8);
  // A starting value for both kinds; the flat menu radio buttons have it narrowed afterwards.
  check->SetTabStop(true);
  return Place(check, Parent, Align);
}

}  // namespace

// ---- Status bar -------------------------------------------------------------------------------

void TForm1::CreateStatusBar() {
  // The order in which panels are added fixes their indexes, on which KovaStatusBarPanelClick
  // depends: title 0, hint 1, path 2, edit 3, "abc" 4 and an empty one 5. ImageList2 must already
  // be loaded.
  KovaStatusBar = new TKovaStatusBar(this);
  KovaStatusBar->SetName(L"KovaStatusBar");
  KovaStatusBar->Font()->SetName(L"Tahoma");
  KovaStatusBar->Font()->SetColor(clBlack);
  KovaStatusBar->SetImages(ImageList2);
  KovaStatusBar->SetShowHint(true);
  KovaStatusBar->SetUseSystemFont(true);
  KovaStatusBar->OnPanelClick = [this](TKovaCustomStatusBar* s, TKovaStatusPanel* p) {
    KovaStatusBarPanelClick(s, p);
  };
  KovaStatusBar->SetTop(ClientHeight());  // below the bottom dock
  KovaStatusBar->SetParent(this);

  TKovaStatusPanels* panels = KovaStatusBar->Panels();
  TKovaStatusPanel* title = panels->Add();
  title->SetCaption(L"Kova Status Bar:");
  title->SetAlignment(taCenter);
  title->SetSize(120);
  title->SetMaxSize(150);
  title->SetTextTruncation(twEndEllipsis);
  TKovaStatusPanel* hint = panels->Add();
  hint->SetCaption(L"Hint?");
  hint->SetAlignment(taCenter);
  hint->SetHint(L"This panel has its own hint");
  hint->SetSize(40);
  hint->SetMaxSize(40);
  TKovaStatusPanel* path = panels->Add();
  path->SetCaption(L"C:\\Windows\\System32\\spool");
  path->SetImageIndex(3);
  path->SetSize(80);
  path->SetMaxSize(200);
  path->SetStretchPriority(100);
  path->SetTextTruncation(twPathEllipsis);
  // Owned by the form but given no parent here; SetControl below hands it to its status panel for
  // placing.
  Edit1 = new TEdit(this);
  Edit1->SetName(L"Edit1");
  Edit1->SetText(L"Edit1");
  TKovaStatusPanel* edit = panels->Add();
  edit->SetFramed(false);
  edit->SetSize(80);
  edit->SetControl(Edit1);
  TKovaStatusPanel* abc = panels->Add();
  abc->SetCaption(L"abc");
  abc->SetAlignment(taCenter);
  abc->SetEnabled(false);
  abc->SetViewPriority(30);
  abc->SetSize(40);
  // Added last, so that the indexes of the panels before it do not shift.
  panels->Add()->SetStretchPriority(1);
}

void TForm1::KovaStatusBarPanelClick(TKovaCustomStatusBar*, TKovaStatusPanel* Panel) {
  // The path panel and "abc" are switched between enabled and disabled, the others ignore the
  // click. "abc" starts disabled, so its first toggle enables it. Inserting a panel ahead of
  // either means changing these numbers.
  if (Panel->Index() == 2 || Panel->Index() == 4) Panel->SetEnabled(!Panel->Enabled());
}

// ---- The "Theme" panel --------------------------------------------------------------------------

void TForm1::BuildThemePanelContents(TWinControl* Parent) {
  // The contents go into the scroller, not straight into Parent. One group is stacked from the
  // top, one from the bottom, and the theme list takes the space between them. Place counts the
  // scroller's controls, so the order of the calls below is the order within each group.
  ThemeScroller = new TKovaPageScroller(this);
  ThemeScroller->SetName(L"ThemeScroller");
  ThemeScroller->SetAutoRange(true);
  ThemeScroller->SetDoubleBuffered(true);
  ThemeScroller->SetMargin(10);
  ThemeScroller->SetAlign(alClient);
  ThemeScroller->SetParent(Parent);
  TWinControl* s = ThemeScroller;

  // Kept in a member because FormCreate disables it together with KovaCheckBox1 where visual
  // styles are not available.
  KovaLabel1 = AddLabel(this, s, L"WindowsXP  visual styles:", alTop);
  KovaLabel1->SetName(L"KovaLabel1");
  KovaCheckBox1 = AddCheck<TKovaCheckBox>(this, s, L"KovaCheckBox1", L"Enable", alTop);
  // The initial state is set before OnChange is attached, so building the panel does not call the
  // switcher. The radio buttons below follow the same order.
  KovaCheckBox1->SetChecked(true);
  KovaCheckBox1->OnChange = [this](TObject* x) { KovaCheckBox1Change(x); };
  AddLabel(this, s, L"Flat menu style:", alTop);
  KovaRadioButton1 = AddCheck<TKovaRadioButton>(this, s, L"KovaRadioButton1", L"Auto", alTop);
  KovaRadioButton1->SetChecked(true);
  KovaRadioButton2 = AddCheck<TKovaRadioButton>(this, s, L"KovaRadioButton2", L"Enable", alTop);
  KovaRadioButton3 = AddCheck<TKovaRadioButton>(this, s, L"KovaRadioButton3", L"Disable", alTop);
  // AddCheck made all three tab stops. Now just the checked one, "Auto", remains, so Tab enters
  // the group once instead of stopping at each button.
  for (TKovaRadioButton* radio : {KovaRadioButton1, KovaRadioButton2, KovaRadioButton3})
    radio->SetTabStop(radio->Checked());
  KovaRadioButton1->OnChange = [this](TObject* x) { KovaRadioButton1Change(x); };
  KovaRadioButton2->OnChange = [this](TObject* x) { KovaRadioButton2Change(x); };
  KovaRadioButton3->OnChange = [this](TObject* x) { KovaRadioButton3Change(x); };
  AddLabel(this, s, L"Kova theme:", alTop);

  auto* list = new TKovaAlignmentPanel(this);
  list->SetName(L"ThemeListPanel");
  list->Margins()->SetLeft(16);
  list->Margins()->SetTop(1);
  list->Margins()->SetRight(8);
  list->Margins()->SetBottom(8);
  // Set before Place, which would otherwise give a panel of height 0 the default of 20.
  list->SetHeight(90);
  Place(list, s, alClient);
  // The list already exists, so it is detached first; changing its alignment while it still had
  // its old parent would lay it out there. It is then attached to the new panel with its settings
  // complete.
  ListBox1->SetParent(nullptr);
  ListBox1->SetAlign(alClient);
  ListBox1->SetTabStop(true);
  ListBox1->SetParent(list);

  AddLabel(this, s, L"Other controls:", alBottom);
  KovaCheckBox2 = AddCheck<TKovaCheckBox>(this, s, L"KovaCheckBox2", L"KovaCheckBox", alBottom);
  KovaCheckBox2->SetAllowGrayed(true);
  KovaCheckBox2->SetState(cbGrayed);
  KovaLink1 = new TKovaLink(this);
  KovaLink1->SetName(L"KovaLink1");
  KovaLink1->SetCaption(L"KovaLink");
  KovaLink1->SetImages(ImageList2);
  KovaLink1->SetImageIndex(1);
  KovaLink1->Font()->SetColor(clHotLight);
  KovaLink1->Margins()->SetLeft(6);
  KovaLink1->SetTabStop(true);
  Place(KovaLink1, s, alBottom);
  AddLabel(this, s, L"Embedded toolbar:", alBottom);

  auto* bar = new TKovaAlignmentPanel(this);
  bar->SetName(L"EmbeddedToolbarPanel");
  bar->Margins()->SetLeft(8);
  bar->Margins()->SetTop(2);
  bar->Margins()->SetBottom(4);
  KovaToolbar1 = new TKovaToolbar(this);
  KovaToolbar1->SetName(L"KovaToolbar1");
  KovaToolbar1->SetImages(ImageList1);
  TKovaSubmenuItem* combo = new TKovaSubmenuItem(this);
  combo->SetCaption(L"Combo");
  combo->SetImageIndex(15);
  combo->SetDropdownCombo(true);
  KovaToolbar1->Items()->Add(combo);
  auto* blank = new TKovaSeparatorItem(this);
  blank->SetBlank(true);
  KovaToolbar1->Items()->Add(blank);
  auto* comboBox = new TKovaComboBoxItem(this);
  comboBox->SetEnabled(false);
  KovaToolbar1->Items()->Add(comboBox);
  // This bar sits directly in the panel and has no dock, which is why it is not made with
  // AddToolbar.
  KovaToolbar1->SetParent(bar);
  // Read after the items and the parent are in place, since both can affect the bar's height. The
  // 6 equals the panel's top and bottom margins, 2 + 4: a bar 22 high gives a panel of 28.
  bar->SetHeight(KovaToolbar1->Height() + 6);
  Place(bar, s, alBottom);
}

// ---- "DP1" and "DP2" ----------------------------------------------------------------------------

void TForm1::BuildCaptionRotationContents(TWinControl* Parent) {
  AddLabel(this, Parent, L"Caption Rotation", alTop);
  static const wchar_t* const kRotations[] = {L"dpcrAuto", L"dpcrAlwaysHorz", L"dpcrAlwaysVert"};
  for (int i = 0; i < 3; ++i) {
    // The names continue from the three flat menu buttons: i of 0, 1 and 2 gives KovaRadioButton4,
    // 5 and 6.
    auto* radio = AddCheck<TKovaRadioButton>(this, Parent, L"KovaRadioButton" + IntToStr(i + 4),
                                             kRotations[i], alTop);
    // The tag is later cast to TDPCaptionRotation, so the order of kRotations has to match the
    // values of that enumeration. The same number is the index into CaptionRotationButtons.
    radio->SetTag(i);
    radio->OnClick = [this](TObject* x) { KovaRadioButton4Click(x); };
    CaptionRotationButtons[size_t(i)] = radio;
  }
  CaptionRotationButtons[0]->SetChecked(true);
}

void TForm1::BuildMouseBehaviorContents(TWinControl* Parent) {
  AddLabel(this, Parent, L"Mouse Behavior", alTop);
  KovaCheckBox3 = AddCheck<TKovaCheckBox>(this, Parent, L"KovaCheckBox3", L"SmoothDrag", alTop);
  // Checked before the handler is attached, so the panels keep their own setting until the user
  // changes the box. KovaCheckBox4 is treated alike.
  KovaCheckBox3->SetChecked(true);
  KovaCheckBox3->OnChange = [this](TObject* x) { KovaCheckBox3Change(x); };
  KovaCheckBox4 =
      AddCheck<TKovaCheckBox>(this, Parent, L"KovaCheckBox4", L"SmoothDockedResize", alTop);
  KovaCheckBox4->SetChecked(true);
  KovaCheckBox4->OnChange = [this](TObject* x) { KovaCheckBox4Change(x); };
}

// ---- Handlers -----------------------------------------------------------------------------------

void TForm1::KovaCheckBox1Change(TObject*) {
  KovaSwitcher->SetEnableXPStyles(KovaCheckBox1->Checked());
}
void TForm1::KovaRadioButton1Change(TObject*) { KovaSwitcher->SetFlatMenuStyle(kova::fmsAuto); }
void TForm1::KovaRadioButton2Change(TObject*) { KovaSwitcher->SetFlatMenuStyle(kova::fmsEnable); }
void TForm1::KovaRadioButton3Change(TObject*) { KovaSwitcher->SetFlatMenuStyle(kova::fmsDisable); }

// The caption rotation of "DP1" is the clicked button's tag.
void TForm1::KovaRadioButton4Click(TObject* Sender) {
  // A Sender of another type is ignored. For the second button the tag is 1, so the panel receives
  // the rotation with value 1.
  if (auto* radio = dynamic_cast<TKovaRadioButton*>(Sender))
    KovaDockablePanel1->SetCaptionRotation(kova::TDPCaptionRotation(radio->Tag()));
}

void TForm1::KovaCheckBox3Change(TObject*) {
  // The box's state is copied to the four panels whichever panel the box itself sits in; a panel
  // left out of Panels() would miss both this setting and the resize one.
  for (kova::TKovaDockablePanel* panel : Panels())
    panel->SetSmoothDrag(KovaCheckBox3->Checked());
}

void TForm1::KovaCheckBox4Change(TObject*) {
  for (kova::TKovaDockablePanel* panel : Panels())
    panel->SetSmoothDockedResize(KovaCheckBox4->Checked());
}

std::array<kova::TKovaDockablePanel*, 4> TForm1::Panels() const {
  // Built afresh from the members at each call. The loops above dereference the entries unchecked,
  // so the four panels must exist before either handler can run.
  return {DockablePanel, KovaDockablePanel1, KovaDockablePanel2, KovaDockablePanel3};
}

}  // namespace demo
