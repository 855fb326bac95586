#include "demo/Unit1.h"

#include "core/Kova.h"
#include "demo/Unit2.h"
#include "vcl/SysUtils.h"

using namespace vcl;

namespace demo {

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  BeginLoad();
  SetName(L"Form1");
  SetCaption(L"Kova Demo");
  SetFormStyle(fsMDIForm);
  SetPosition(poScreenCenter);
  SetColor(clAppWorkSpace);
  Font()->SetName(L"Tahoma");
  Font()->SetHeight(-11);
  SetClientSize(587, 482);
  SetVisible(true);

  CreateBars();
  CreatePanels();
  CreateStatusBar();
  BuildThemePanelContents(DockablePanel);
  BuildCaptionRotationContents(KovaDockablePanel1);
  BuildMouseBehaviorContents(KovaDockablePanel2);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject*, TCloseAction&) {
    if (!PositionsFile.empty()) SavePositions(PositionsFile);
  };
  EndLoad();
}

void TForm1::FormCreate(TObject*) {
  if (!CheckWin32Version(5, 1)) {
    KovaLabel1->SetEnabled(false);
    KovaCheckBox1->SetEnabled(false);
  }
  kova::ListThemes(ListBox1->Items());
  lstFonts->SetStrings(Screen->Fonts());
  // The system's hand cursor, where it has one, in place of the built-in hand.
  if (HCURSOR hand = LoadCursorW(nullptr, IDC_HAND)) Screen->SetCursors(crHandPoint, hand);
  FillLongMenu();
  if (!PositionsFile.empty()) LoadPositions(PositionsFile);
}

// The list keeps the user's last click, even when the theme is changed elsewhere.
void TForm1::ListBox1Click(TObject*) {
  int index = ListBox1->ItemIndex();
  if (index >= 0) kova::SelectTheme(ListBox1->Items()->Strings(index));
}

void TForm1::MakeNewWindow(TObject*) { new TForm2(this); }

}  // namespace demo
