// The sheet's panel controls, each a real control printed into its cell: labels, links, check
// boxes in their three states, radio buttons, page scrollers with their buttons and a status bar
// with its kinds of panels.
#include <functional>

#include "Sheet.h"
#include "panels/KovaDkPanelsControls.h"
#include "panels/KovaStatusBars.h"
#include "vcl/Forms.h"
#include "vcl/GdiHandles.h"

namespace sheet {

using namespace kova;

namespace {

// A form off the screen that lends the controls their windows, in the colour of the theme's
// panels. It is shown: printing leaves out the children of hidden windows.
class TControlHost {
 public:
  // The style, colour and bounds are set before the handle is first asked for. At -3000 with a
  // width of 640 the form ends at -2360, left of the primary monitor, and SW_SHOWNOACTIVATE shows
  // it without taking the activation from the user's window.
  explicit TControlHost(TColor Color) : FForm(new vcl::TForm(nullptr)) {
    FForm->SetBorderStyle(vcl::bsNone);
    FForm->SetColor(Color);
    FForm->SetBounds(-3000, -3000, 640, 200);
    ShowWindow(FForm->Handle(), SW_SHOWNOACTIVATE);
  }
  ~TControlHost() { delete FForm; }
  // A copy would delete the same form a second time.
  TControlHost(const TControlHost&) = delete;
  TControlHost& operator=(const TControlHost&) = delete;

  // A W x H control in the form's top-left corner, set up by Setup before it gets its window.
  template <class T>
  T* Make(int W, int H, const std::function<void(T*)>& Setup = {}) {
    auto* control = new T(FForm);
    control->SetBounds(0, 0, W, H);
    // An empty std::function tests false, so a caller may leave Setup out.
    if (Setup) Setup(control);
    control->SetParent(FForm);
    return control;
  }
  vcl::TForm* Form() const { return FForm; }

 private:
  vcl::TForm* FForm;
};

// The control with its frame and children, as it paints itself, at R's top-left corner.
void Print(TCanvas* Canvas, const TRect& R, vcl::TWinControl* Control) {
  HDC dc = Canvas->Handle();
  vcl::SavedDC saved(dc);
  // WM_PRINT draws the control from the origin of the DC, so the origin is moved to the cell. With
  // R at (200, 50) and no earlier offset, the control's pixel (0, 0) lands on (200, 50).
  OffsetViewportOrgEx(dc, R.Left, R.Top, nullptr);
  // SendMessageW returns only after the control has handled the message, so the caller may delete
  // the control right after this.
  SendMessageW(Control->Handle(), WM_PRINT, WPARAM(dc),
               PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
}

// One cell per control, set up before and after it has its window; it goes once printed.
template <class T>
void ControlCell(TSheet& Sheet, TControlHost& Host, const String& Label, int W, int H,
                 const std::function<void(T*)>& Setup, const std::function<void(T*)>& Placed = {}) {
  T* control = Host.Make<T>(W, H, Setup);
  if (Placed) Placed(control);
  // The size is read back from the control after both setups rather than taken from W and H.
  // Labels, links, boxes and radio buttons pass a height of 0, so their cells depend on the height
  // the control reports.
  Sheet.Cell(Label, control->Width(), control->Height(), Host.Form()->Color(),
             [&](TCanvas* C, const TRect& R) { Print(C, R, control); });
  // All controls are placed in the same corner of the form, so this one has to go before the next
  // is made.
  delete control;
}

void Labels(TSheet& Sheet, TControlHost& Host, vcl::TCustomImageList* Images) {
  struct TCase {
    const wchar_t* Name;
    bool Enabled, Underline, Bold;
    TTextWrapping Wrapping;
  };
  // The flags stand in the order Enabled, Underline, Bold, so the disabled label is an underlined
  // one as well.
  const TCase labels[] = {{L"label", true, false, false, twWrap},
                          {L"bold, underlined", true, true, true, twWrap},
                          {L"disabled", false, true, false, twWrap},
                          {L"end ellipsis", true, false, false, twEndEllipsis}};
  for (const TCase& c : labels)
    ControlCell<TKovaLabel>(Sheet, Host, c.Name, 110, 0, [&](TKovaLabel* l) {
      // Only the end ellipsis case gets the longer caption, which gives the ellipsis something to
      // cut at a width of 110.
      l->SetCaption(c.Wrapping == twWrap ? L"Label caption" : L"A label caption too long");
      l->SetEnabled(c.Enabled);
      l->SetUnderline(c.Underline);
      if (c.Bold) l->Font()->SetStyle(vcl::fsBold);
      l->SetWrapping(c.Wrapping);
    });
  ControlCell<TKovaLabel>(Sheet, Host, L"wrapped", 80, 0,
                          [](TKovaLabel* l) { l->SetCaption(L"A caption on two lines"); });
  const struct {
    const wchar_t* Name;
    bool Image, Enabled;
    TLeftRight Side;
  } links[] = {{L"link", false, true, vcl::taLeftJustify},
               {L"link, image", true, true, vcl::taLeftJustify},
               {L"link, image right", true, true, vcl::taRightJustify},
               {L"link disabled", true, false, vcl::taLeftJustify}};
  for (const auto& c : links)
    ControlCell<TKovaLink>(Sheet, Host, c.Name, 110, 0, [&](TKovaLink* l) {
      l->SetCaption(L"KovaLink");
      l->Font()->SetColor(vcl::clHotLight);
      // The image index is set for every link, so the image list alone decides whether a link has
      // an image: the plain one has index 1 but no list.
      if (c.Image) l->SetImages(Images);
      l->SetImageIndex(1);
      l->SetAlignment(c.Side);
      l->SetEnabled(c.Enabled);
    });
}

void Checks(TSheet& Sheet, TControlHost& Host) {
  const struct {
    const wchar_t* Name;
    TCheckBoxState State;
  } states[] = {{L"unchecked", cbUnchecked}, {L"checked", cbChecked}, {L"grayed", cbGrayed}};
  // Two passes over three states give six boxes, with labels put together like "box grayed
  // disabled".
  for (bool enabled : {true, false})
    for (const auto& s : states)
      ControlCell<TKovaCheckBox>(Sheet, Host,
                                 String(L"box ") + s.Name + (enabled ? L"" : L" disabled"), 100, 0,
                                 [&](TKovaCheckBox* b) {
                                   b->SetCaption(L"Check box");
                                   b->SetAllowGrayed(true);
                                   b->SetState(s.State);
                                   b->SetEnabled(enabled);
                                 });
  ControlCell<TKovaCheckBox>(Sheet, Host, L"box right-aligned", 100, 0, [](TKovaCheckBox* b) {
    b->SetCaption(L"Check box");
    b->SetChecked(true);
    b->SetAlignment(vcl::taRightJustify);
  });
  Sheet.NewLine();
  // ControlCell deletes each button before the next is made, so no two radio buttons share the
  // form and checking one cannot clear another.
  for (bool enabled : {true, false})
    for (bool checked : {false, true})
      ControlCell<TKovaRadioButton>(Sheet, Host,
                                    String(L"radio ") + (checked ? L"checked" : L"unchecked") +
                                        (enabled ? L"" : L" disabled"),
                                    100, 0, [&](TKovaRadioButton* r) {
                                      r->SetCaption(L"Radio button");
                                      r->SetChecked(checked);
                                      r->SetEnabled(enabled);
                                    });
}

// The position is an offset into the range. The vertical scroller shows 80 of 130, so 50 is its
// end (130 - 80), while the horizontal one shows 160 of 300 and could go to 140, so the same 50
// lies in between.
void Scrollers(TSheet& Sheet, TControlHost& Host) {
  const struct {
    const wchar_t* Name;
    TKovaPageScrollerOrientation Orientation;
    int Position;
  } cases[] = {{L"scroller at the start", tpsoVertical, 0},
               {L"in the middle", tpsoVertical, 20},
               {L"at the end", tpsoVertical, 50},
               {L"horizontal, in the middle", tpsoHorizontal, 50}};
  for (const auto& c : cases) {
    const bool vertical = c.Orientation == tpsoVertical;
    ControlCell<TKovaPageScroller>(
        Sheet, Host, c.Name, vertical ? 90 : 160, vertical ? 80 : 40,
        [&](TKovaPageScroller* s) { s->SetOrientation(c.Orientation); },
        [&](TKovaPageScroller* s) {
          // The label's owner is the host's form, which Make passed to the scroller as its owner;
          // the scroller becomes only its parent.
          auto* content = new TKovaLabel(s->Owner());
          content->SetCaption(L"Content of the scroller, longer than it shows at once");
          content->SetAlign(vertical ? vcl::alTop : vcl::alLeft);
          // Alignment to the top takes the width from the parent, but alignment to the left leaves
          // the width to the label. It is therefore set here, equal to the range below.
          if (!vertical) content->SetWidth(300);
          content->SetParent(s);
          // The range comes before the position, which has a meaning only within it.
          s->SetRange(vertical ? 130 : 300);
          s->SetPosition(c.Position);
        });
  }
}

void StatusBar(TSheet& Sheet, TControlHost& Host, vcl::TCustomImageList* Images) {
  ControlCell<TKovaStatusBar>(Sheet, Host,
                              L"status bar: caption, centred image, disabled, path "
                              L"ellipsis, unframed, stretched last panel, grip",
                              600, 22, [&](TKovaStatusBar* b) {
                                // Alignment is off while the bar is placed by hand and comes back
                                // on at the end. All this runs before the bar has a parent, which
                                // is why the form is reached through Host.
                                b->SetAlign(vcl::alNone);
                                b->SetImages(Images);
                                // A bar aligned to the bottom takes the form's client width, which
                                // would be 640 instead of the cell's 600. The form keeps the new
                                // width afterwards, so a control printed later would find it
                                // changed.
                                Host.Form()->SetClientWidth(600);
                                b->SetTop(Host.Form()->ClientHeight() - 22);
                                b->SetAlign(vcl::alBottom);
                                TKovaStatusPanels* panels = b->Panels();
                                // The variable p is reused and refers to the panel added last, so
                                // each group of settings has to follow its own Add.
                                TKovaStatusPanel* p = panels->Add();
                                p->SetCaption(L"Ready");
                                p->SetSize(70);
                                p = panels->Add();
                                p->SetCaption(L"Image");
                                p->SetImageIndex(0);
                                p->SetAlignment(vcl::taCenter);
                                p->SetSize(80);
                                p = panels->Add();
                                p->SetCaption(L"Disabled");
                                p->SetImageIndex(1);
                                p->SetEnabled(false);
                                p->SetSize(80);
                                p = panels->Add();
                                p->SetCaption(L"C:\\Windows\\System32\\spool\\drivers");
                                p->SetTextTruncation(twPathEllipsis);
                                // The path is longer than 120 pixels can show, so that the
                                // truncation is seen.
                                p->SetSize(120);
                                p = panels->Add();
                                p->SetCaption(L"Unframed");
                                p->SetFramed(false);
                                p->SetSize(70);
                                p = panels->Add();
                                p->SetCaption(L"Last");
                                p->SetAlignment(vcl::taRightJustify);
                                // The last panel has no size of its own and stretches instead. The
                                // others take 70 + 80 + 80 + 120 + 70 = 420, which leaves it about
                                // 180 of the 600, less any gaps and the grip.
                                p->SetStretchPriority(1);
                              });
}

}  // namespace

void PaintPanelSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images) {
  // One host serves all four sections, and ControlCell reads its colour back as the background of
  // the cells. The status bar comes last because it resizes the host's form.
  TControlHost host(Theme->GetViewBackColor(VIEW_NORMALPANEL));
  Sheet.Section(L"Labels and links");
  Labels(Sheet, host, Images);
  Sheet.Section(L"Check boxes and radio buttons as controls");
  Checks(Sheet, host);
  Sheet.Section(L"Page scrollers");
  Scrollers(Sheet, host);
  Sheet.Section(L"Status bar as a control");
  StatusBar(Sheet, host, Images);
}

}  // namespace sheet
