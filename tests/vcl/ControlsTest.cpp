// Controls: the message chain, broadcasts, insertion, parent colours and fonts, painting,
// mouse clicks, window classes, alignment, bounds, destruction and the errors of bad calls.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/CallCounts.h"
#include "vcl/ControlProbes.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestPixels.h"

using namespace vcl;
using kova_test::HostTest;
using kova_test::TProbe;

namespace {

// Lies in the range from WM_USER that is left to private messages, so what the tests record comes
// from the tests themselves.
constexpr UINT kTestMessage = WM_USER + 77;

// Good for ASCII only, since each wide character is cut to one char.
std::string Narrow(const String& s) { return std::string(s.begin(), s.end()); }

// An empty list gives "", which the tests compare with when nothing should have been recorded.
std::string Join(const std::vector<std::string>& Parts) {
  std::string out;
  for (auto& p : Parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

// ---- The message chain ----------------------------------------------------------------------

// Records where the test message passes on its way through the chain.
class TChainProbe : public TWinControl {
 public:
  VCL_CLASS(TChainProbe)
  using TWinControl::TWinControl;
  // Each override below adds its name before it calls the base class, so the list shows the order
  // in which the stages are entered.
  std::vector<std::string> Path;
  void Dispatch(TMessage& M) override {
    if (M.Msg == kTestMessage) Path.push_back("Dispatch");
    TWinControl::Dispatch(M);
  }

 protected:
  void WndProc(TMessage& M) override {
    if (M.Msg == kTestMessage) Path.push_back("WndProc");
    TWinControl::WndProc(M);
  }
  void DefaultHandler(TMessage& M) override {
    if (M.Msg == kTestMessage) Path.push_back("DefaultHandler");
    TWinControl::DefaultHandler(M);
  }
};

using Chain = HostTest;

TEST_F(Chain, PerformAndWindowMessagesEnterAtTheHookAndDispatchAtTheHandlers) {
  auto* c = new TChainProbe(Host);
  c->SetBounds(0, 0, 50, 50);
  c->SetParent(Host);
  // The hook replaces WindowProc, so it needs the old value to pass messages on. Without that call
  // the chain would end at the hook, for every message of the window.
  TWndMethodRef saved = c->WindowProc;
  c->WindowProc = [&](TMessage& m) {
    if (m.Msg == kTestMessage) c->Path.push_back("Hook");
    saved(m);
  };
  struct Entry {
    const char* Name;
    std::function<void()> Send;
    const char* Path;
  };
  // Perform and a window message take the same whole route. Dispatch starts at the handlers, so
  // neither the hook nor WndProc sees that message.
  const Entry entries[] = {
      {"Perform", [&] { c->Perform(kTestMessage); }, "Hook WndProc Dispatch DefaultHandler"},
      {"SendMessage", [&] { SendMessageW(c->Handle(), kTestMessage, 0, 0); },
       "Hook WndProc Dispatch DefaultHandler"},
      {"Dispatch",
       [&] {
         TMessage m{kTestMessage, 0, 0, 0};
         // Called through the base class on purpose: Dispatch is virtual and still arrives at the
         // override of TChainProbe.
         static_cast<TObject*>(c)->Dispatch(m);
       },
       "Dispatch DefaultHandler"},
  };
  for (const Entry& e : entries) {
    c->Path.clear();
    e.Send();
    EXPECT_EQ(Join(c->Path), e.Path) << e.Name;
  }
  delete c;  // before the hook's captures go
}

TEST_F(Chain, TheDefaultHandlerOfAWindowIsTheSystemsAndAHookCanAnswerAlone) {
  auto* c = new TChainProbe(Host);
  c->SetParent(Host);
  // Nothing in the probe answers WM_SETTEXT, so it runs down to the window's own system procedure.
  // That is why the text can be read back from the window and its length is 5.
  c->Perform(WM_SETTEXT, 0, LPARAM(L"chain"));
  wchar_t text[16] = L"";
  GetWindowTextW(c->Handle(), text, 16);
  EXPECT_STREQ(text, L"chain");
  EXPECT_EQ(c->Perform(WM_GETTEXTLENGTH), 5);

  TWndMethodRef saved = c->WindowProc;
  c->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_GETTEXTLENGTH) {
      m.Result = 42;
      // Returning without calling saved keeps the message from the rest of the chain: the sender
      // gets 42 where the system would have said 5.
      return;
    }
    saved(m);
  };
  EXPECT_EQ(SendMessageW(c->Handle(), WM_GETTEXTLENGTH, 0, 0), 42);
  delete c;
}

TEST(ChainOfObjects, APlainObjectIgnoresWhatItDoesNotHandle) {
  TComponent object(nullptr);
  // Result starts at 7 so that an untouched message can be told from one that was answered with 0.
  TMessage m{WM_SETTEXT, 0, LPARAM(L"x"), 7};
  object.Dispatch(m);
  EXPECT_EQ(m.Result, 7);
}

// ---- Broadcast and NotifyControls -----------------------------------------------------------

TEST_F(HostTest, BroadcastStopsAtTheFirstAnswerAndNotifyControlsSendsZeros) {
  std::vector<std::string> log;
  for (const wchar_t* name : {L"A", L"B", L"C"}) {
    TProbe* p = AddProbe(Host, Bounds(0, 0, 10, 10), name);
    p->OnMessage = [p, &log](TMessage& m) {
      if (m.Msg != kTestMessage) return false;
      log.push_back(Narrow(p->Name()) + ":" + std::to_string(m.WParam) + "," +
                    std::to_string(m.LParam));
      // A nonzero Result is what stops a broadcast. A returns true as well, but leaves Result at
      // 0, so the message goes on to B; C then gets nothing.
      if (p->Name() == L"B") m.Result = 5;
      return true;
    };
  }
  TMessage m{kTestMessage, 1, 2, 0};
  Host->Broadcast(m);
  EXPECT_EQ(Join(log), "A:1,2 B:1,2");
  EXPECT_EQ(m.Result, 5);

  log.clear();
  // The same handlers run, and B sets its 5 again, yet C is reached too: this call goes to all the
  // children whatever they answer, with both parameters 0.
  Host->NotifyControls(kTestMessage);
  EXPECT_EQ(Join(log), "A:0,0 B:0,0 C:0,0");
}

// ---- InsertControl and RemoveControl --------------------------------------------------------

class Insertion : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Parent = AddProbe(Host, Bounds(0, 0, 200, 100), L"P");
    Parent->OnMessage = [this](TMessage& m) {
      if (m.Msg == CM_CONTROLLISTCHANGE || m.Msg == CM_CONTROLCHANGE) {
        // WParam carries the control that comes or goes, and LParam is nonzero when it comes.
        auto* c = reinterpret_cast<TControl*>(m.WParam);
        bool listed = false;
        // Looks the control up in the parent's list at the moment of the message. The word
        // "listed" in the log thus tells on which side of the actual list change each message
        // falls.
        for (int i = 0; i < Parent->ControlCount(); ++i) listed |= Parent->Controls(i) == c;
        Log.push_back(std::string(m.Msg == CM_CONTROLLISTCHANGE ? "P LISTCHANGE " : "P CHANGE ") +
                      Narrow(c->Name()) + (m.LParam ? " in" : " out") + (listed ? " listed" : ""));
      }
      // The parent only listens; its own handling of the messages still has to run.
      return false;
    };
    Parent->OnAlign = [this] { Log.push_back("P align"); };
    Child = new TProbe(Host);
    Child->SetName(L"C");
    // The size and alignment are set while the child has no parent, so they cause no entries. The
    // log begins with SetParent in the tests.
    Child->SetBounds(0, 0, 10, 10);
    Child->SetAlign(alTop);
    Child->OnMessage = [this](TMessage& m) {
      // Any other message gives null and is left out, which keeps the expected strings free of
      // size and paint traffic.
      const char* name = m.Msg == CM_PARENTCOLORCHANGED      ? "PARENTCOLOR"
                         : m.Msg == CM_PARENTFONTCHANGED     ? "PARENTFONT"
                         : m.Msg == CM_PARENTSHOWHINTCHANGED ? "PARENTSHOWHINT"
                                                             : nullptr;
      if (name)
        Log.push_back(std::string("C ") + name + " " + std::to_string(m.WParam) + "," +
                      std::to_string(m.LParam));
      return false;
    };
  }
  TProbe* Parent = nullptr;
  TProbe* Child = nullptr;
  std::vector<std::string> Log;
};

TEST_F(Insertion, ListChangeThenParentMessagesThenAlignmentThenControlChange) {
  Child->SetParent(Parent);
  // LISTCHANGE comes before the child is in the list, CHANGE after it. Between them the child
  // takes over colour, font and hint setting, in that order, and is aligned, so a parent that
  // hears CHANGE finds it finished.
  EXPECT_EQ(Join(Log),
            "P LISTCHANGE C in C PARENTCOLOR 0,0 C PARENTFONT 0,0 C PARENTSHOWHINT 0,0 "
            "P align P CHANGE C in listed");
  // The child was 10 by 10. Aligned to the top, it takes the parent's width of 200 and keeps its
  // height.
  EXPECT_EQ(Child->BoundsRect(), Bounds(0, 0, 200, 10));

  Log.clear();
  Child->SetParent(nullptr);
  // The way out mirrors the way in: CHANGE comes while the child is still listed, LISTCHANGE when
  // it is gone, and then the others can take its room.
  EXPECT_EQ(Join(Log), "P CHANGE C out listed P LISTCHANGE C out P align");
}

TEST_F(Insertion, AControlBeingReadGetsItsParentMessagesWhenLoaded) {
  // While the child is loading, insertion sends only the two list messages. The three parent
  // messages and the alignment wait for Loaded, when the child has all its own values.
  Child->BeginLoading();
  Child->SetParent(Parent);
  EXPECT_EQ(Join(Log), "P LISTCHANGE C in P CHANGE C in listed");
  Log.clear();
  Child->Loaded();
  EXPECT_EQ(Join(Log), "C PARENTCOLOR 0,0 C PARENTFONT 0,0 C PARENTSHOWHINT 0,0 P align");
}

TEST_F(Insertion, ValidateInsertCanRefuseBeforeAnythingHappens) {
  // The refusal is thrown before the first message, so the empty log shows that there is nothing
  // to undo: the child has no parent and the list is empty.
  Parent->OnValidateInsert = [](TComponent* c) {
    throw EInvalidOperation(L"Cannot insert " + c->ClassName() + L" here");
  };
  EXPECT_EQ(kova_test::ThrownBy([&] { Child->SetParent(Parent); }),
            "EInvalidOperation: Cannot insert TProbe here");
  EXPECT_EQ(Join(Log), "");
  EXPECT_EQ(Child->Parent(), nullptr);
  EXPECT_EQ(Parent->ControlCount(), 0);
}

// ---- Parent colour, font and hints ----------------------------------------------------------

class ParentProperties : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // P sits on the form, C in P and G in C, so a value set on the form has three levels to pass.
    // The handlers are attached last, after the messages of the insertions have gone by.
    P = AddProbe(Host, Bounds(0, 0, 200, 100), L"P");
    C = AddProbe(P, Bounds(0, 0, 100, 50), L"C");
    G = AddProbe(C, Bounds(0, 0, 50, 20), L"G");
    for (TProbe* p : {P, C, G})
      p->OnMessage = [p, this](TMessage& m) {
        // Adds one letter per message, so "PCG" also shows that the parent hears before its
        // children.
        if (m.Msg == CM_COLORCHANGED) Changed += Narrow(p->Name());
        return false;
      };
  }
  TProbe *P = nullptr, *C = nullptr, *G = nullptr;
  std::string Changed;
};

TEST_F(ParentProperties, ColourFollowsTheParentUntilSetAndMessagesMayCarryTheColour) {
  struct Step {
    const char* Action;
    std::function<void()> Run;
    TColor P, C, G;
    const char* Changed;  // who got CM_COLORCHANGED
    bool CParentColor;
  };
  // The steps are cumulative. Once C has a blue of its own, the form's lime stops at P, and G
  // keeps following C. In CM_PARENTCOLORCHANGED a WParam of 1 means LParam holds the colour, 0
  // means ask the parent. A system colour has its top bit set, so in a 64-bit LPARAM it has two
  // forms, with upper bits clear or set; both must give the same colour.
  const Step steps[] = {
      {"form colour", [&] { Host->SetColor(clRed); }, clRed, clRed, clRed, "PCG", true},
      {"own colour", [&] { C->SetColor(clBlue); }, clRed, clBlue, clBlue, "CG", false},
      {"form again", [&] { Host->SetColor(clLime); }, clLime, clBlue, clBlue, "P", false},
      {"colour carried in LParam", [&] { G->Perform(CM_PARENTCOLORCHANGED, 1, LPARAM(clYellow)); },
       clLime, clBlue, clYellow, "G", false},
      {"no colour carried: the parent's", [&] { G->Perform(CM_PARENTCOLORCHANGED, 0, 0); }, clLime,
       clBlue, clBlue, "G", false},
      {"system colour zero-extended",
       [&] { G->Perform(CM_PARENTCOLORCHANGED, 1, LPARAM(uint32_t(clHighlight))); }, clLime, clBlue,
       clHighlight, "G", false},
      {"system colour sign-extended",
       [&] { G->Perform(CM_PARENTCOLORCHANGED, 1, LPARAM(int32_t(clBtnFace))); }, clLime, clBlue,
       clBtnFace, "G", false},
      {"parent colour again", [&] { C->SetParentColor(true); }, clLime, clLime, clLime, "CG", true},
      {"the same colour changes nothing", [&] { Host->SetColor(clLime); }, clLime, clLime, clLime,
       "", true},
  };
  for (const Step& s : steps) {
    // Emptied for each step, so that the last one can show that setting an equal colour sends
    // nothing.
    Changed.clear();
    s.Run();
    EXPECT_EQ(P->Color(), s.P) << s.Action;
    EXPECT_EQ(C->Color(), s.C) << s.Action;
    EXPECT_EQ(G->Color(), s.G) << s.Action;
    EXPECT_EQ(Changed, s.Changed) << s.Action;
    EXPECT_EQ(C->ParentColor(), s.CParentColor) << s.Action;
  }
}

TEST_F(ParentProperties, FontAndShowHintFollowTheParentThroughEveryLevelUntilSet) {
  Host->Font()->SetName(L"Arial");
  for (TProbe* p : {P, C, G}) EXPECT_EQ(p->Font()->Name(), L"Arial") << Narrow(p->Name());
  // Changing the control's own font object is enough to end ParentFont. Only the size differs now:
  // the name Arial remains, G follows C, and P above is not affected.
  C->Font()->SetSize(12);
  EXPECT_FALSE(C->ParentFont());
  EXPECT_EQ(G->Font()->Size(), 12);
  EXPECT_EQ(G->Font()->Name(), L"Arial");
  EXPECT_NE(P->Font()->Size(), 12);
  // A system control beside G takes the font into its window.
  auto* edit = new TEdit(Host);
  edit->SetParent(C);
  EXPECT_EQ(edit->Font()->Size(), 12);
  // The control's property and the font its window draws with are two things; comparing the
  // handles proves that the window was told.
  EXPECT_EQ(HFONT(SendMessageW(edit->Handle(), WM_GETFONT, 0, 0)), edit->Font()->Handle());
  // A new name means another font handle, so the edit window has to be sent WM_SETFONT once more.
  // If it were not, the handle read below would be the old one.
  C->Font()->SetName(L"Courier New");
  EXPECT_EQ(edit->Font()->Name(), L"Courier New");
  EXPECT_EQ(HFONT(SendMessageW(edit->Handle(), WM_GETFONT, 0, 0)), edit->Font()->Handle());

  Host->SetShowHint(true);
  for (TProbe* p : {P, C, G}) EXPECT_TRUE(p->ShowHint()) << Narrow(p->Name());
  // Setting the value ends the inheritance at C: G below goes with C, while P keeps the form's
  // true.
  C->SetShowHint(false);
  EXPECT_FALSE(C->ParentShowHint());
  EXPECT_FALSE(G->ShowHint());
  EXPECT_TRUE(P->ShowHint());
}

// ---- Painting -------------------------------------------------------------------------------

std::string DCKind(HDC dc) { return GetObjectType(dc) == OBJ_MEMDC ? "mem" : "window"; }

TEST_F(HostTest, InvalidateErasesUnlessOpaqueAndDoubleBufferingErasesTheBufferOnly) {
  struct Case {
    bool Opaque, DoubleBuffered;
    const char* Log;
  };
  // Each erase is logged with the kind of its DC and what LParam holds. An erase of the window has
  // LParam 0; an erase of the buffer repeats the DC there, so a handler can tell the two apart.
  // csOpaque removes the erase of the window only: a new buffer has no background yet and is
  // always erased before painting.
  const Case cases[] = {
      {false, false, "erase(window,0) paint(window)"},
      {true, false, "paint(window)"},
      {false, true, "erase(window,0) erase(mem,mem) paint(mem)"},
      {true, true, "erase(mem,mem) paint(mem)"},
  };
  for (const Case& c : cases) {
    TProbe* p = AddProbe(Host, Bounds(10, 10, 40, 30));
    if (c.Opaque) p->SetControlStyle(p->ControlStyle() | csOpaque);
    p->SetDoubleBuffered(c.DoubleBuffered);
    // Gets the first painting of the new window out of the way before the handlers are attached,
    // so that the log holds just what Invalidate and Update cause.
    UpdateWindow(p->Handle());
    std::vector<std::string> log;
    p->OnMessage = [&](TMessage& m) {
      if (m.Msg == WM_ERASEBKGND) {
        HDC dc = HDC(m.WParam);
        log.push_back("erase(" + DCKind(dc) + "," +
                      (m.LParam == 0                  ? "0"
                       : m.LParam == LPARAM(m.WParam) ? DCKind(dc)
                                                      : "?") +
                      ")");
      }
      // Without the false the background would not be erased at all, and the probe would differ
      // from an ordinary control.
      return false;
    };
    p->OnPaint = [&](TCanvas* canvas) { log.push_back("paint(" + DCKind(canvas->Handle()) + ")"); };
    p->Invalidate();
    // Paints at once instead of leaving WM_PAINT to the queue, so the log is complete on the next
    // line.
    p->Update();
    EXPECT_EQ(Join(log), c.Log) << "opaque " << c.Opaque << ", double-buffered "
                                << c.DoubleBuffered;
    delete p;
  }
}

TEST_F(HostTest, PrintClientTakesThePaintPathWithTheBufferErase) {
  TProbe* p = AddProbe(Host, Bounds(0, 0, 20, 20));
  std::vector<std::string> log;
  // Prints into the DC of a bitmap. An erase that carries the same DC in both parameters is the
  // kind a buffer gets.
  p->OnMessage = [&](TMessage& m) {
    if (m.Msg == WM_ERASEBKGND)
      log.push_back(m.WParam == WPARAM(m.LParam) ? "erase(dc,dc)" : "erase(?)");
    return false;
  };
  p->OnPaint = [&](TCanvas*) { log.push_back("paint"); };
  TBitmap bitmap(20, 20);
  p->Perform(WM_PRINTCLIENT, WPARAM(bitmap.Canvas()->Handle()), PRF_CLIENT | PRF_ERASEBKGND);
  // Without PRF_ERASEBKGND the caller keeps its own background: this second call adds just one
  // "paint" to the log.
  p->Perform(WM_PRINTCLIENT, WPARAM(bitmap.Canvas()->Handle()), PRF_CLIENT);
  EXPECT_EQ(Join(log), "erase(dc,dc) paint paint");
}

// What the window shows, read back through its window DC.
std::unique_ptr<TBitmap> WindowPicture(HWND Wnd) {
  RECT r;
  GetWindowRect(Wnd, &r);
  // Only the size of the screen rectangle is used. The DC covers the whole window with its frame,
  // so copying from (0, 0) matches the picture's own origin.
  auto picture = std::make_unique<TBitmap>(r.right - r.left, r.bottom - r.top);
  WindowDC dc(Wnd, WindowDC::Whole);
  BitBlt(picture->Canvas()->Handle(), 0, 0, picture->Width(), picture->Height(), dc.Get(), 0, 0,
         SRCCOPY);
  return picture;
}

TEST_F(HostTest, BufferedAndDirectPaintingShowTheSamePicture) {
  for (bool buffered : {false, true}) {
    TProbe* p = AddProbe(Host, Bounds(10, 10, 40, 30));
    p->SetColor(clRed);
    p->SetDoubleBuffered(buffered);
    p->OnPaint = [](TCanvas* canvas) {
      canvas->Brush()->SetColor(clBlue);
      canvas->FillRect(Rect(2, 2, 6, 6));
    };
    // Draws before it returns, so the picture taken next shows the finished control.
    p->Repaint();
    std::unique_ptr<TBitmap> shot = WindowPicture(p->Handle());
    TBitmap& picture = *shot;
    // The two corners, (0, 0) and (39, 29) of 40 by 30, show that the erase covers everything; (3,
    // 3) lies in the square from 2 to 6 that OnPaint fills.
    EXPECT_EQ(kova_test::PixelAt(picture, 0, 0), clRed) << "buffered " << buffered;
    EXPECT_EQ(kova_test::PixelAt(picture, 39, 29), clRed) << "buffered " << buffered;
    EXPECT_EQ(kova_test::PixelAt(picture, 3, 3), clBlue) << "buffered " << buffered;
    kova_test::SaveIfFailed(picture, buffered ? L"ControlsBuffered" : L"ControlsDirect");
    // Printed into a bitmap through the same path.
    TBitmap printed(40, 30);
    p->Perform(WM_PRINT, WPARAM(printed.Canvas()->Handle()),
               PRF_CLIENT | PRF_ERASEBKGND | PRF_NONCLIENT);
    EXPECT_EQ(kova_test::PixelAt(printed, 0, 0), clRed) << "printed, buffered " << buffered;
    EXPECT_EQ(kova_test::PixelAt(printed, 3, 3), clBlue) << "printed, buffered " << buffered;
    // The next round puts its probe in the same place, where this one would overlap it.
    delete p;
  }
}

// ---- Mouse ----------------------------------------------------------------------------------

TEST_F(HostTest, MouseStylesDecideCaptureClicksAndDoubleClicks) {
  struct Case {
    TControlStyle Style;
    const char* Steps;  // down, up, out (a release outside), dbl
    const char* Events;
    bool CapturedAfterDown;
  };
  const TControlStyle all = csCaptureMouse | csClickEvents | csDoubleClicks;
  // In Events d is a press, dd a press with the double flag, u a release, C a click and K a double
  // click. With csDoubleClicks "down up dbl up" gives d C u, then K dd u: the second press makes a
  // double click and no further click. Without that style the same messages count as two ordinary
  // clicks. A release outside gives u but no C.
  const Case cases[] = {
      {all, "down up", "d C u", true},
      {csClickEvents, "down up", "d C u", false},
      {csCaptureMouse | csDoubleClicks, "down up", "d u", true},
      {all, "down out", "d u", true},
      {all, "down up dbl up", "d C u K dd u", true},
      {csCaptureMouse | csClickEvents, "down up dbl up", "d C u d C u", true},
  };
  for (const Case& c : cases) {
    TProbe* p = AddProbe(Host, Bounds(10, 10, 40, 30));
    p->SetControlStyle(c.Style);
    std::vector<std::string> events;
    p->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) {
      // The shift state is the only thing that tells the second press of a double click from an
      // ordinary one.
      events.push_back(s & ssDouble ? "dd" : "d");
    };
    p->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("u"); };
    p->OnClick = [&](TObject*) { events.push_back("C"); };
    p->OnDblClick = [&](TObject*) { events.push_back("K"); };
    bool captured = false, first = true;
    std::string steps = c.Steps;
    // Takes the words apart at the spaces. After the last word there is no space to find, so at
    // jumps to the end of the string and stops the loop.
    for (size_t at = 0; at < steps.size();) {
      size_t end = steps.find(' ', at);
      std::string step = steps.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? steps.size() : end + 1;
      HWND wnd = p->Handle();
      if (step == "down") SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      if (step == "dbl") SendMessageW(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
      if (step == "up") SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
      // The probe is 40 wide, so x = 300 is well outside it. The message goes straight to its
      // window, as it would with the mouse captured.
      if (step == "out") SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 5));
      // Capture is read after the first step only, because the release ends it. The check below
      // then demands that none is left after any sequence, including the release outside.
      if (first) captured = GetCapture() == wnd, first = false;
    }
    EXPECT_EQ(Join(events), c.Events) << c.Steps << " style " << c.Style;
    EXPECT_EQ(captured, c.CapturedAfterDown) << c.Steps << " style " << c.Style;
    EXPECT_EQ(GetCapture(), nullptr) << c.Steps << " style " << c.Style;
    delete p;
  }
}

TEST_F(HostTest, ARealDoubleClickIsOneClickAndOneDoubleClick) {
  TProbe* p = AddProbe(Host, Bounds(10, 10, 40, 30));
  // Lets the new windows settle before the cursor is placed and real input is produced.
  kova_test::PumpMessages();
  TPoint at = p->ClientToScreen({20, 15});
  SetCursorPos(at.X, at.Y);
  INPUT inputs[4]{};
  // Even entries press and odd ones release, which makes two full clicks at the cursor's position.
  for (int i = 0; i < 4; ++i) {
    inputs[i].type = INPUT_MOUSE;
    inputs[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  }
  ASSERT_EQ(SendInput(4, inputs, sizeof(INPUT)), 4u);
  // Real input reaches the window by way of the queue and at its own time, so the test waits for
  // the double click, for a second at most. The last release may still be queued then, hence the
  // second pump.
  kova_test::PumpUntil([&] { return p->DblClicks > 0; }, 1000);
  kova_test::PumpMessages();
  // The first press and release give the click. The second pair gives only the double click, or
  // Clicks would be 2.
  EXPECT_EQ(p->Clicks, 1);
  EXPECT_EQ(p->DblClicks, 1);
}

// ---- Window classes -------------------------------------------------------------------------

class TStyledProbe : public TWinControl {
 public:
  VCL_CLASS(TStyledProbe)
  TStyledProbe(TComponent* AOwner, UINT ClassStyle)
      : TWinControl(AOwner), FClassStyle(ClassStyle) {}

 protected:
  void CreateParams(TCreateParams& Params) override {
    TWinControl::CreateParams(Params);
    // Set after the base class has filled in Params, which would otherwise write over it.
    Params.WindowClass.style = FClassStyle;
  }

 private:
  UINT FClassStyle;
};

TEST_F(HostTest, AWindowClassIsRegisteredOncePerClassNameWithTheStyleOfItsParams) {
  auto* first = new TStyledProbe(Host, CS_HREDRAW | CS_DBLCLKS);
  first->SetParent(Host);
  // Asks for another style on purpose. The class name is registered already, so this window shares
  // the first one's atom, and with it the style of the first; its own wish has no effect.
  auto* second = new TStyledProbe(Host, CS_VREDRAW);
  second->SetParent(Host);
  auto* edit = new TEdit(Host);
  edit->SetParent(Host);
  TProbe* probe = AddProbe(Host, Bounds(0, 0, 5, 5));

  wchar_t name[64];
  GetClassNameW(first->Handle(), name, 64);
  EXPECT_STREQ(name, L"TStyledProbe");
  EXPECT_EQ(GetClassLongPtrW(first->Handle(), GCL_STYLE), LONG_PTR(CS_HREDRAW | CS_DBLCLKS));
  EXPECT_EQ(GetClassLongPtrW(second->Handle(), GCW_ATOM),
            GetClassLongPtrW(first->Handle(), GCW_ATOM));
  EXPECT_NE(GetClassLongPtrW(probe->Handle(), GCW_ATOM),
            GetClassLongPtrW(first->Handle(), GCW_ATOM));

  // A subclassed system class keeps the system's class style under its own name.
  GetClassNameW(edit->Handle(), name, 64);
  EXPECT_STREQ(name, L"TEdit");
  WNDCLASSW system{};
  ASSERT_TRUE(GetClassInfoW(nullptr, L"EDIT", &system));
  // Start from the style of the system's EDIT class, drop the flags for own, class and parent DCs
  // and for a global class, then add double clicks. Reading the system's value keeps the test
  // independent of what a given Windows version uses.
  UINT expected =
      (system.style & ~(CS_OWNDC | CS_CLASSDC | CS_PARENTDC | CS_GLOBALCLASS)) | CS_DBLCLKS;
  EXPECT_EQ(UINT(GetClassLongPtrW(edit->Handle(), GCL_STYLE)), expected);
}

// ---- Alignment ------------------------------------------------------------------------------

TEST_F(HostTest, AlignmentOrderEdgesTiesAndLeftovers) {
  struct Child {
    const wchar_t* Name;
    TAlign Align;
    TRect Bounds;
    bool Visible = true;
  };
  struct Case {
    const char* Title;
    std::vector<Child> Children;
    // Runs after the first alignment, for cases that change something in a finished layout.
    std::function<void(TWinControl* Parent, std::map<String, TControl*>& C)> Then;
    const char* Expected;
  };
  // Expected holds name:left,top,width,height, sorted by name. In the first case T takes the top
  // 20 and B the bottom 20 of 100, which leaves 60 in height to L and R, and C gets 200 - 20 - 20
  // = 160 by 60. For bottoms the bottom edge counts: B's 75 beats A's 10, so B lies at 85 to 100
  // and A above it at 75. In the last case a height of 150 in a room of 100 leaves the client 0,
  // not -50.
  const Case cases[] = {
      {"groups go top, bottom, left, right, then client",
       {{L"C", alClient, Bounds(0, 0, 20, 20)},
        {L"R", alRight, Bounds(0, 0, 20, 20)},
        {L"L", alLeft, Bounds(0, 0, 20, 20)},
        {L"B", alBottom, Bounds(0, 0, 20, 20)},
        {L"T", alTop, Bounds(0, 0, 20, 20)}},
       nullptr,
       "B:0,80,200,20 C:20,20,160,60 L:0,20,20,60 R:180,20,20,60 T:0,0,200,20"},
      {"tops by Top",
       {{L"A", alTop, Bounds(0, 50, 10, 10)}, {L"B", alTop, Bounds(0, 10, 10, 15)}},
       nullptr,
       "A:0,15,200,10 B:0,0,200,15"},
      {"bottoms by bottom edge, the lowest at the bottom",
       {{L"A", alBottom, Bounds(0, 0, 10, 10)}, {L"B", alBottom, Bounds(0, 60, 10, 15)}},
       nullptr,
       "A:0,75,200,10 B:0,85,200,15"},
      {"lefts by Left",
       {{L"A", alLeft, Bounds(50, 0, 10, 10)}, {L"B", alLeft, Bounds(5, 0, 15, 10)}},
       nullptr,
       "A:15,0,10,100 B:0,0,15,100"},
      {"rights by right edge, the rightmost at the right",
       {{L"A", alRight, Bounds(0, 0, 10, 10)}, {L"B", alRight, Bounds(100, 0, 15, 10)}},
       nullptr,
       "A:175,0,10,100 B:185,0,15,100"},
      {"a tie goes by list order",
       {{L"A", alTop, Bounds(0, 0, 10, 10)}, {L"B", alTop, Bounds(0, 0, 10, 20)}},
       nullptr,
       "A:0,0,200,10 B:0,10,200,20"},
      {"the moved control wins a tie",
       {{L"A", alTop, Bounds(0, 0, 10, 10)}, {L"B", alTop, Bounds(0, 0, 10, 20)}},
       [](TWinControl*, std::map<String, TControl*>& c) { c[L"B"]->SetTop(0); },
       "A:0,20,200,10 B:0,0,200,20"},
      {"an inserted control wins a tie",
       {{L"A", alTop, Bounds(0, 0, 10, 10)}},
       [](TWinControl* parent, std::map<String, TControl*>& c) {
         c[L"N"] = new TProbe(parent);
         c[L"N"]->SetBounds(0, 0, 10, 5);
         // Bounds and alignment are complete before SetParent, so the insertion itself aligns N.
         // Both it and A have Top 0; the newcomer goes first and A moves down by its height, to 5.
         c[L"N"]->SetAlign(alTop);
         c[L"N"]->SetParent(parent);
       },
       "A:0,5,200,10 N:0,0,200,5"},
      {"hidden controls take no room",
       {{L"A", alTop, Bounds(0, 0, 10, 10), false}, {L"B", alClient, Bounds(0, 0, 10, 10)}},
       nullptr,
       "A:0,0,10,10 B:0,0,200,100"},
      {"leaving the alignment gives the room back",
       {{L"A", alTop, Bounds(0, 0, 10, 10)}, {L"B", alClient, Bounds(0, 0, 10, 10)}},
       [](TWinControl*, std::map<String, TControl*>& c) { c[L"A"]->SetAlign(alNone); },
       "A:0,0,200,10 B:0,0,200,100"},
      {"constraints hold",
       {{L"A", alClient, Bounds(0, 0, 10, 10)}},
       [](TWinControl* parent, std::map<String, TControl*>& c) {
         c[L"A"]->Constraints().MaxWidth = 50;
         // Applies the limit just set: the room is 200 wide, but A may take only 50, while its
         // height still fills the 100.
         parent->Realign();
       },
       "A:0,0,50,100"},
      {"no room left: empty, never negative",
       {{L"A", alTop, Bounds(0, 0, 10, 150)}, {L"B", alClient, Bounds(0, 0, 10, 10)}},
       nullptr,
       "A:0,0,200,150 B:0,150,200,0"},
  };
  for (const Case& c : cases) {
    TProbe* parent = AddProbe(Host, Bounds(0, 0, 200, 100));
    std::map<String, TControl*> children;
    // Holds the alignment until all children are in. Otherwise the first would be moved before the
    // next arrived, and the order would no longer come from the bounds in the table.
    parent->DisableAlign();
    for (const Child& child : c.Children) {
      auto* p = new TProbe(parent);
      p->SetBoundsRect(child.Bounds);
      p->SetAlign(child.Align);
      p->SetVisible(child.Visible);
      p->SetParent(parent);
      children[child.Name] = p;
    }
    parent->EnableAlign();
    // For "the moved control wins a tie", A stands at 0 and B at 10 by now. SetTop(0) gives B the
    // same Top as A, and as the control that moved it goes first, pushing A to 20.
    if (c.Then) c.Then(parent, children);
    std::vector<std::string> dump;
    // The map is walked in order of the names, so the result does not depend on the order in which
    // the children were inserted.
    for (auto& [name, control] : children) {
      TRect r = control->BoundsRect();
      dump.push_back(Narrow(name) + ":" + std::to_string(r.Left) + "," + std::to_string(r.Top) +
                     "," + std::to_string(r.Width()) + "," + std::to_string(r.Height()));
    }
    EXPECT_EQ(Join(dump), c.Expected) << c.Title;
    delete parent;
  }
}

// ---- Bounds ---------------------------------------------------------------------------------

TEST_F(HostTest, BoundsFollowTheWindowAndOnResizeComesAfterTheRealign) {
  TProbe* p = AddProbe(Host, Bounds(0, 0, 100, 100));
  TProbe* client = AddProbe(p, Bounds(0, 0, 10, 10));
  client->SetAlign(alClient);
  // -1 is no possible width, so it would show that OnResize did not come at all.
  int clientWidthAtResize = -1;
  p->OnResize = [&](TObject*) { clientWidthAtResize = client->Width(); };
  // Moves the window through Win32 and past the library's setters, so the control can learn of it
  // only from the window's messages.
  MoveWindow(p->Handle(), 5, 6, 70, 80, TRUE);
  EXPECT_EQ(p->BoundsRect(), Bounds(5, 6, 70, 80));
  // The child had width 10. Finding 70 inside OnResize means that the alignment to the new size
  // was already done.
  EXPECT_EQ(clientWidthAtResize, 70);
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 70, 80));

  SetWindowPos(Host->Handle(), nullptr, 120, 130, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Host->BoundsRect(), Bounds(120, 130, 300, 200));
  // The form has no border, so its client area begins at its corner: 120 + 5 and 130 + 6.
  EXPECT_EQ(p->ClientOrigin(), Point(125, 136));
}

// ---- Destruction ----------------------------------------------------------------------------

// Tells which component went away, and when.
class TWatcher : public TComponent {
 public:
  explicit TWatcher(std::vector<std::string>& Log) : TComponent(nullptr), FLog(Log) {}
  // Has to run while this class is still whole, since a base destructor can no longer reach its
  // overrides.
  ~TWatcher() override { Destroying(); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // The name and state are read from the component that goes away, so it must still be usable
    // during the notification.
    if (Operation == opRemove)
      FLog.push_back("forget " + Narrow(AComponent->Name()) +
                     (AComponent->HasState(csDestroying) ? " (destroying)" : ""));
  }

 private:
  std::vector<std::string>& FLog;
};

TEST_F(HostTest, AWindowedControlFreesTheControlsItParentsAfterTheFreeNotifications) {
  std::vector<std::string> log;
  // Owner and parent are separate: Second belongs to this component but sits in parent, and the
  // windowed parent frees what it parents whoever the owner is.
  TComponent otherOwner(nullptr);
  auto* parent = new TProbe(nullptr);
  parent->SetName(L"P");
  parent->SetParent(Host);
  auto* first = new TProbe(nullptr);
  first->SetName(L"First");
  first->SetParent(parent);
  auto* second = new TProbe(&otherOwner);
  second->SetName(L"Second");
  second->SetParent(parent);
  for (TProbe* p : {parent, first, second}) {
    p->OnFree = [&log](TProbe* freed) { log.push_back("free " + Narrow(freed->Name())); };
    // Only records. WM_DESTROY goes on to the control's own handling.
    p->OnMessage = [&log, p](TMessage& m) {
      if (m.Msg == WM_DESTROY) log.push_back("window " + Narrow(p->Name()));
      return false;
    };
  }
  TWatcher watcher(log);
  parent->FreeNotification(&watcher);
  delete parent;
  // The watcher hears first, while P is still whole. Then the windows go, the children's before
  // the parent's. Since ~TProbe reports P before its base class frees the children, "free P"
  // precedes Second and First, which go in reverse order.
  EXPECT_EQ(
      Join(log),
      "forget P (destroying) window First window Second window P free P free Second free First");
  // A control freed by its parent must leave its owner's list as well, or the owner would free it
  // a second time.
  EXPECT_EQ(otherOwner.ComponentCount(), 0);
  EXPECT_EQ(Host->ControlCount(), 0);
}

// A hook that uses its control's own members: it must not run once the control is half gone.
template <class Base>
class THooked : public Base {
 public:
  VCL_CLASS(THooked)
  THooked(TComponent* AOwner, bool& CalledLate) : Base(AOwner), FCalledLate(CalledLate) {
    // The hook keeps its own copy of the old WindowProc, because the member itself is replaced on
    // the next line. Through it the window still gets its normal handling.
    TWndMethodRef inherited = this->WindowProc;
    this->WindowProc = [this, inherited](TMessage& m) {
      if (FGone) FCalledLate = true;
      // Touches a member that needs its constructor and destructor to have run in order, as a real
      // hook would do.
      FSeen.push_back(m.Msg);
      inherited(m);
    };
  }
  ~THooked() override { FGone = true; }  // and leaves the window to its base

 private:
  bool& FCalledLate;
  bool FGone = false;
  std::vector<UINT> FSeen;
};

TEST_F(HostTest, TheLastMessagesOfADestroyedControlBypassHooksOfDerivedParts) {
  bool calledLate = false;
  auto* control = new THooked<TWinControl>(Host, calledLate);
  control->SetParent(Host);
  // Without a window there would be no last messages, and the check after the deletion would pass
  // without proving anything.
  ASSERT_TRUE(control->HandleAllocated());
  delete control;
  EXPECT_FALSE(calledLate) << "control";
  auto* form = new THooked<TForm>(nullptr, calledLate);
  // Showing the form creates its window, so that deleting it has messages to send.
  form->Show();
  delete form;
  EXPECT_FALSE(calledLate) << "form";
}

TEST_F(HostTest, RecreatingAParentKeepsWhatItsChildrenHold) {
  TProbe* p = AddProbe(Host, Bounds(0, 0, 200, 200));
  auto* edit = new TEdit(Host);
  edit->SetParent(p);
  auto* list = new TListBox(Host);
  list->SetTop(30);
  // Filled while the list has no parent and hence no window, so the lines must also survive the
  // first creation of the window.
  list->Items()->SetText(L"a\nb\nc");
  list->SetParent(p);
  // As the user leaves them: the text and the selection live in the windows only.
  SetWindowTextW(edit->Handle(), L"typed");
  SendMessageW(list->Handle(), LB_SETCURSEL, 2, 0);
  HWND old = edit->Handle();
  // Destroying a window takes its child windows with it, so each child has to save its state
  // before and put it back into a new window. The old edit handle is dead afterwards, and the new
  // one belongs to the parent's new window.
  p->RecreateWnd();
  EXPECT_TRUE(edit->HandleAllocated());
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(GetParent(edit->Handle()), p->Handle());
  EXPECT_EQ(edit->Text(), L"typed");
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 3);
}

// A window's messages find its control without asking the system for the window's property (a
// trip to the window server under Wine); other threads find the control through the property.
TEST_F(HostTest, MessagesFindTheirControlWithoutTheWindowsProperty) {
  TProbe* p = AddProbe(Host, Bounds(0, 0, 50, 50));
  // The replacement below is a plain function pointer made from a lambda, which cannot capture, so
  // what it uses has to be static. The count is reset because a static keeps its value if the test
  // runs again.
  static int reads;
  reads = 0;
  static kova_test::TImportPatch* patch;
  kova_test::TImportPatch counting(
      "user32.dll", "GetPropW", reinterpret_cast<void*>(+[](HWND Wnd, LPCWSTR Name) -> HANDLE {
        ++reads;
        // Passes the call on to the real function, so lookups that do need the property keep
        // working while they are counted.
        return reinterpret_cast<decltype(&GetPropW)>(patch->Original())(Wnd, Name);
      }));
  // Set before the first message, as the replacement reaches the original through this pointer.
  patch = &counting;
  for (int i = 0; i < 20; ++i) SendMessageW(p->Handle(), kTestMessage, 0, 0);
  EXPECT_EQ(FindControl(p->Handle()), p);
  EXPECT_EQ(reads, 0);
  TWinControl* seen = nullptr;
  // The join comes before seen is read, so the two threads do not touch it at the same time. This
  // lookup happens after the check of reads, as another thread may use the property.
  std::thread([&] { seen = FindControl(p->Handle()); }).join();
  EXPECT_EQ(seen, p);
  // Recreation gives the control another window. The old handle must no longer lead to it, or a
  // handle that Windows uses again could find the wrong control.
  const HWND old = p->Handle();
  p->RecreateWnd();
  EXPECT_EQ(FindControl(old), nullptr);
  EXPECT_EQ(FindControl(p->Handle()), p);
}

// ---- Popup menus and cursors ----------------------------------------------------------------

class TRecordingPopup : public TPopupMenu {
 public:
  VCL_CLASS(TRecordingPopup)
  using TPopupMenu::TPopupMenu;
  // Records the place and opens nothing: a real menu would wait for the user and hold up the test.
  void Popup(int X, int Y) override { Shown.push_back(Point(X, Y)); }
  std::vector<TPoint> Shown;
};

TEST_F(HostTest, TheContextMenuOpensAtTheClickOrTheControlsCentreAndIsForgottenWhenFreed) {
  TProbe* p = AddProbe(Host, Bounds(10, 20, 40, 30));
  auto* popup = new TRecordingPopup(nullptr);
  p->SetPopupMenu(popup);
  SendMessageW(p->Handle(), WM_CONTEXTMENU, WPARAM(p->Handle()), MAKELPARAM(300, 200));
  // Windows sends (-1, -1) when the menu is called up from the keyboard. There is no click to go
  // by, so the centre of the 40 by 30 control is used, (20, 15).
  SendMessageW(p->Handle(), WM_CONTEXTMENU, WPARAM(p->Handle()), MAKELPARAM(-1, -1));
  ASSERT_EQ(popup->Shown.size(), 2u);
  EXPECT_EQ(popup->Shown[0], Point(300, 200));
  EXPECT_EQ(popup->Shown[1], p->ClientToScreen({20, 15}));
  EXPECT_EQ(popup->PopupComponent(), p);

  // Both directions are tried. A freed control must vanish from the menu's PopupComponent, and a
  // freed menu from the control's PopupMenu.
  delete p;
  EXPECT_EQ(popup->PopupComponent(), nullptr);
  TProbe* q = AddProbe(Host, Bounds(10, 20, 40, 30));
  q->SetPopupMenu(popup);
  delete popup;
  EXPECT_EQ(q->PopupMenu(), nullptr);
  // The control has no menu any more, so the message must pass without a call into the deleted
  // one.
  SendMessageW(q->Handle(), WM_CONTEXTMENU, WPARAM(q->Handle()), MAKELPARAM(300, 200));
}

TEST_F(HostTest, AControlCursorIsSetOverItsOwnClientArea) {
  TProbe* p = AddProbe(Host, Bounds(10, 20, 40, 30));
  TProbe* inner = AddProbe(p, Bounds(0, 0, 10, 10));
  p->SetCursor(crHandPoint);
  // Starts from a known cursor, so that finding the hand afterwards is the work of this message.
  SetCursor(Screen->Cursors(crDefault));
  // WParam names the window under the cursor, here the control itself. The answer 1 tells Windows
  // that the cursor has been set.
  EXPECT_EQ(SendMessageW(p->Handle(), WM_SETCURSOR, WPARAM(p->Handle()),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            1);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crHandPoint));
  SetCursor(Screen->Cursors(crDefault));
  // Now the window under the cursor is the inner control. Its parent gets the message too, but
  // must not put up its own cursor over a child.
  SendMessageW(p->Handle(), WM_SETCURSOR, WPARAM(inner->Handle()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(GetCursor(), Screen->Cursors(crHandPoint));
}

// ---- Bad calls ------------------------------------------------------------------------------

TEST_F(HostTest, BadCallsRaiseTheLibrarysExceptionsAndChangeNothing) {
  TProbe* p = AddProbe(Host, Bounds(0, 0, 100, 100), L"P");
  TProbe* c = AddProbe(p, Bounds(0, 0, 10, 10), L"C");
  // Owned by the form but without a parent, which is not enough to create a child window.
  auto* orphan = new TProbe(Host);
  orphan->SetName(L"Orphan");
  TProbe* hidden = AddProbe(Host, Bounds(0, 0, 10, 10), L"Hidden");
  hidden->Hide();
  struct Case {
    const char* Call;
    std::function<void()> Run;
    const char* Error;
  };
  // P has one child, so index 1 is the first past the end. Making P a child of C would close a
  // ring of parents, so it is refused with the same words as making it its own parent.
  const Case cases[] = {
      {"Controls past the end", [&] { p->Controls(1); },
       "EListError: List index out of bounds (1)"},
      {"Controls below zero", [&] { p->Controls(-1); },
       "EListError: List index out of bounds (-1)"},
      {"inserting nil", [&] { p->InsertControl(nullptr); },
       "EInvalidOperation: Cannot insert a nil control"},
      {"parent of itself", [&] { p->SetParent(p); },
       "EInvalidOperation: A control cannot have itself as its parent"},
      {"parent of its own parent", [&] { p->SetParent(c); },
       "EInvalidOperation: A control cannot have itself as its parent"},
      {"inserting a control that has a parent", [&] { Host->InsertControl(c); },
       "EInvalidOperation: Control 'C' already has a parent"},
      {"a child window without a parent window", [&] { orphan->Handle(); },
       "EInvalidOperation: Control 'Orphan' has no parent window"},
      {"a nil font", [&] { p->SetFont(nullptr); }, "EConvertError: Cannot assign a nil to a TFont"},
      {"focus on a hidden control", [&] { hidden->SetFocus(); },
       "EInvalidOperation: Cannot focus a disabled or invisible window"},
  };
  // All the calls run on the same controls, one after another, so a refused call that left a trace
  // would upset the checks that follow.
  for (const Case& k : cases) EXPECT_EQ(kova_test::ThrownBy(k.Run), k.Error) << k.Call;
  EXPECT_EQ(p->Parent(), Host);
  EXPECT_EQ(c->Parent(), p);
  EXPECT_EQ(p->ControlCount(), 1);
  // P and Hidden; the orphan does not count, and its failed Handle call left no window behind
  // either.
  EXPECT_EQ(Host->ControlCount(), 2);
  EXPECT_FALSE(orphan->HandleAllocated());

  // Parent messages without a parent are ignored.
  TColor before = orphan->Color();
  orphan->Perform(CM_PARENTCOLORCHANGED);
  orphan->Perform(CM_PARENTFONTCHANGED);
  orphan->Perform(CM_PARENTSHOWHINTCHANGED);
  EXPECT_EQ(orphan->Color(), before);
}

}  // namespace
