// The main form's edit items: the field at the end of the Edit menu and the spin edit of the
// standard toolbar, which reads lengths typed in millimetres, centimetres or inches.
#include "demo/Unit1.h"

#include "vcl/SysUtils.h"

using namespace vcl;
using namespace kova;

namespace demo {

void TForm1::AddEditMenuItem() {
  mnEdit->Add(new TKovaSeparatorItem(this));
  KovaEditItem2 = new TKovaEditItem(this);
  KovaEditItem2->SetName(L"KovaEditItem2");
  KovaEditItem2->SetCaption(L"Edit Item Caption");
  KovaEditItem2->SetEditCaption(L"Edit item:");
  KovaEditItem2->SetText(L"test");
  KovaEditItem2->SetDisplayMode(tb::nbdmImageAndText);
  KovaEditItem2->SetEnabled(false);
  mnEdit->Add(KovaEditItem2);
}

// Settings in the order a stored form applies them: the value is written in its type and unit.
void TForm1::AddSpinEditItem(tb::TTBCustomItem* Bar) {
  KovaSpinEditItem1 = new TKovaSpinEditItem(this);
  KovaSpinEditItem1->SetName(L"KovaSpinEditItem1");
  KovaSpinEditItem1->SetEditWidth(100);
  KovaSpinEditItem1->FontSettings()->SetColor(clMenuHighlight);
  KovaSpinEditItem1->SetValueType(evtFloat);
  KovaSpinEditItem1->SetIncrement(0.1);
  KovaSpinEditItem1->SetMaxValue(100);
  KovaSpinEditItem1->SetPostfix(L"mm");
  KovaSpinEditItem1->SetSpaceAfterPrefix(false);
  KovaSpinEditItem1->SetSpaceBeforePostfix(true);
  KovaSpinEditItem1->SetValue(10);
  KovaSpinEditItem1->OnConvert = [this](TKovaCustomSpinEditItem* Sender, const String& APrefix,
                                        const String& APostfix, double& AValue, bool& CanConvert) {
    KovaSpinEditItem1Convert(Sender, APrefix, APostfix, AValue, CanConvert);
  };
  KovaSpinEditItem1->OnTextToValue = [this](TKovaCustomSpinEditItem* Sender, const String& AText,
                                            double& AValue, bool& CanConvert) {
    KovaSpinEditItem1TextToValue(Sender, AText, AValue, CanConvert);
  };
  KovaSpinEditItem1->OnValueToText = [this](TKovaCustomSpinEditItem* Sender, double AValue,
                                            String& Text) {
    KovaSpinEditItem1ValueToText(Sender, AValue, Text);
  };
  Bar->Add(KovaSpinEditItem1);
}

void TForm1::KovaSpinEditItem1TextToValue(TKovaCustomSpinEditItem*, const String& AText,
                                          double& AValue, bool& CanConvert) {
  if (SameText(AText, L"Auto")) {
    AValue = 0;
    CanConvert = true;
  } else if (AText == L"pi") {
    AValue = 3.14;
    CanConvert = true;
  }
}

void TForm1::KovaSpinEditItem1ValueToText(TKovaCustomSpinEditItem*, double AValue, String& Text) {
  if (AValue <= 0) Text = L"Auto";
}

// Through millimetres into the item's unit; a number typed without a unit is in the item's.
void TForm1::KovaSpinEditItem1Convert(TKovaCustomSpinEditItem* Sender, const String&,
                                      const String& APostfix, double& AValue, bool&) {
  const String& current = Sender->Postfix();
  const String& unit = APostfix.empty() ? current : APostfix;
  if (SameText(unit, L"in")) AValue *= 25.4;
  if (SameText(unit, L"cm")) AValue *= 10;
  if (SameText(current, L"in")) AValue /= 25.4;
  if (SameText(current, L"cm")) AValue *= 0.1;
}

}  // namespace demo
