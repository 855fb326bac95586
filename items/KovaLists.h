// Unit KovaLists: list items that show their rows inside the bar or popup itself (the zoom and
// undo lists, the drop-down list of a combo box), and the windowless scroll bar they draw beside
// their rows when not all of them fit.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/Kova.h"
#include "vcl/StringList.h"

namespace kova {

// Start-up tells the popups which items are lists (their popups are list popups: no shadow, no
// menu sound); shut-down takes that back.
void KovaListsInitialize();
void KovaListsFinalize();

// ---- Scroll bar geometry ------------------------------------------------------------------------

enum TKovaScrollBarKind { kovasbHorizontal, kovasbVertical };

// The parts of a scroll bar, by their index in TKovaScrollBarZones. The track without a thumb
// (shown when no thumb fits) shares 0 with "no part".
enum TKovaScrollZone {
  kszNone = 0,
  kszEmptyTrack = 0,
  kszPrevButton = 1,
  kszPrevPage = 2,
  kszThumb = 3,
  kszNextPage = 4,
  kszNextButton = 5
};

// Bar-local rectangles of the six parts; a part not shown has its right edge at -1.
using TKovaScrollBarZones = std::array<TRect, 6>;

// The parts of a bar Width x Height pixels. PageLength is the page, or the bar's length when the
// page is 0 or less (see TKovaScrollBar::PageLength).
TKovaScrollBarZones ScrollBarZones(TKovaScrollBarKind Kind, int Width, int Height, int Range,
                                   int PageLength, int Position);
// The first of the parts 1 to 5 that contains P, else kszNone.
TKovaScrollZone ScrollBarHitTest(const TKovaScrollBarZones& Zones, TPoint P);
// How many units a thumb drag of Distance pixels along a Track (the length between the buttons)
// moves the position: the thumb's natural size maps pixels to the range, a thumb held at its
// smallest size maps the track's free length to the scrollable units.
int ScrollBarDragUnits(int Distance, int Track, int Range, int PageLength);

// ---- Scroll bar -------------------------------------------------------------------------------

// Sender; Step and Interval for the ticks that follow.
using TKovaAutoScrollEvent = std::function<void(vcl::TObject* Sender, int& Step, int& Interval)>;

// A scroll bar that is not a window: its owner places it, feeds it mouse events in bar-local
// coordinates and asks it to paint on its own canvas. Presses on the buttons and tracks repeat
// (500 ms, then 100 ms); the thumb drags; an auto-scroll timer serves lists dragged beyond their
// rows. The timers live on a hidden window made on first need.
class TKovaScrollBar : public vcl::TObject {
 public:
  VCL_CLASS(TKovaScrollBar)
  TKovaScrollBar() = default;
  ~TKovaScrollBar() override;
  TKovaScrollBar(const TKovaScrollBar&) = delete;
  TKovaScrollBar& operator=(const TKovaScrollBar&) = delete;

  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& Value);
  TKovaScrollBarKind Kind() const { return FKind; }
  void SetKind(TKovaScrollBarKind Value);
  int Range() const { return FRange; }
  // Negative becomes 0; the position is clamped again, without OnChange.
  void SetRange(int Value);
  int Position() const { return FPosition; }
  // Clamped to 0..Range - PageLength (0 winning); fires OnChange only for a user change.
  void SetPosition(int Value);
  // The same, as a change made by the user: OnChange fires.
  void SetPositionByUser(int Value);
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value) { FIncrement = Value; }
  int Page() const { return FPage; }
  void SetPage(int Value);
  // The page, or when that is 0 or less, the bar's length in pixels.
  int PageLength() const;
  // The part the left button went down on.
  TKovaScrollZone PressedZone() const { return FPressedZone; }
  bool AutoScrolling() const { return FAutoScrolling; }
  int AutoScrollStep() const { return FAutoScrollStep; }
  int AutoScrollInterval() const { return FAutoScrollInterval; }
  // Bar-local rectangles of the parts, as last computed.
  const TKovaScrollBarZones& Zones() const { return FZones; }

  // ---- Virtual operations
  virtual bool Scrollable() const;
  virtual void MouseDown(vcl::TMouseButton Button, int X, int Y);
  virtual void MouseMove(int X, int Y);
  virtual void MouseUp(vcl::TMouseButton Button, int X, int Y);
  // TimerId 1 repeats a press, 2 auto-scrolls; NextInterval below 1 stops the timer.
  virtual void TimerTick(int TimerId, int& NextInterval);
  virtual void RedrawRequest();

  // A Step of 0 is ignored; a running auto-scroll takes the new step and interval.
  void StartAutoScroll(int Step, int Interval);
  void StopAutoScroll();
  // Paints the bar at its bounds; visual styles when active, classic frame controls otherwise.
  void Paint(vcl::TCanvas* Canvas);

  vcl::TNotifyEvent OnChange;
  vcl::TNotifyEvent OnRedrawRequest;
  TKovaAutoScrollEvent OnAutoScroll;

 protected:
  virtual void DoChange() {
    if (OnChange) OnChange(this);
  }

 private:
  enum : int { kRepeatTimer = 1, kAutoScrollTimer = 2 };
  void UpdateGeometry();
  void Step(TKovaScrollZone Zone);
  int Length() const;
  void StartTimer(int TimerId, int Interval);
  void StopTimer(int TimerId);
  bool TimerMessage(vcl::TMessage& Message);
  void PaintPart(vcl::TCanvas* Canvas, TKovaScrollZone Zone, bool Enabled);

  TRect FBounds;
  TKovaScrollBarKind FKind = kovasbHorizontal;
  int FRange = 0, FPosition = 0, FIncrement = 1, FPage = 0;
  TKovaScrollBarZones FZones{};
  bool FUserChange = false;
  TKovaScrollZone FPressedZone = kszNone;
  TPoint FPressPoint, FLastMousePoint;
  int FPressPosition = 0;
  bool FAutoScrolling = false;
  int FAutoScrollStep = 0, FAutoScrollInterval = 0;
  HWND FTimerWindow = nullptr;
};

// ---- List items ---------------------------------------------------------------------------------

class TKovaCustomList;
class TKovaCustomListViewer;

using TKovaLPaintEvent =
    std::function<void(TKovaCustomList* Sender, vcl::TCanvas* ACanvas, const TRect& ARect,
                       int AIndex, int AHoverIndex, bool& DrawDefault)>;
using TKovaLMeasureHeight =
    std::function<void(TKovaCustomList* Sender, vcl::TCanvas* ACanvas, int& AHeight)>;
using TKovaLMeasureWidth =
    std::function<void(TKovaCustomList* Sender, vcl::TCanvas* ACanvas, int AIndex, int& AWidth)>;
using TKovaLAdjustImageIndex =
    std::function<void(TKovaCustomList* Sender, int AItemIndex, int& ImageIndex)>;

// A menu or toolbar item that shows a scrollable list of rows, drawn by the item itself.
class TKovaCustomList : public TKovaCustomItem {
 public:
  VCL_CLASS(TKovaCustomList)
  explicit TKovaCustomList(vcl::TComponent* AOwner);
  ~TKovaCustomList() override;

  int ItemIndex() const { return FItemIndex; }
  // Negative becomes -1 (there is no upper clamp); every open viewer follows; OnChange fires
  // every time.
  void SetItemIndex(int Value);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value);
  // Used only when greater than MinWidth.
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  int MaxVisibleItems() const { return FMaxVisibleItems; }
  void SetMaxVisibleItems(int Value);
  // An image from the viewer's image list in front of each row.
  bool ShowImages() const { return FShowImages; }
  void SetShowImages(bool Value);
  // The viewers open now, in the order they were made.
  const std::vector<TKovaCustomListViewer*>& Viewers() const { return FViewers; }

  vcl::TNotifyEvent OnChange;
  TKovaLPaintEvent OnClearItem;
  TKovaLPaintEvent OnDrawItem;
  TKovaLAdjustImageIndex OnAdjustImageIndex;
  TKovaLMeasureHeight OnMeasureHeight;
  TKovaLMeasureWidth OnMeasureWidth;

  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;

  // ---- The pack's operations
  // Each starts DrawDefault at True and returns it after the event.
  virtual bool DoClearItem(vcl::TCanvas* Canvas, const TRect& ARect, int AIndex, int AHoverIndex);
  virtual bool DoDrawItem(vcl::TCanvas* Canvas, const TRect& ARect, int AIndex, int AHoverIndex);
  virtual void DoMeasureHeight(vcl::TCanvas* Canvas, int& AHeight);
  virtual void DoMeasureWidth(vcl::TCanvas* Canvas, int AIndex, int& AWidth);
  // Paints row AIndex in ARect; AHoverIndex is the viewer's hot row.
  virtual void DrawItem(vcl::TCanvas* Canvas, TKovaCustomListViewer* Viewer, int AHoverIndex,
                        int AIndex, const TRect& ARect);
  virtual int GetImageIndex(int AIndex);
  virtual void GetItemText(int AIndex, String& Text) = 0;
  virtual int GetCount() = 0;
  virtual void DoChange() {
    if (OnChange) OnChange(this);
  }
  // A viewer's hot row changed.
  virtual void HoverChanged(int AIndex);

 private:
  friend class TKovaCustomListViewer;
  void RegisterViewer(TKovaCustomListViewer* Viewer);
  void UnregisterViewer(TKovaCustomListViewer* Viewer);

  std::vector<TKovaCustomListViewer*> FViewers;
  int FItemIndex = -1;
  int FMinWidth = 32, FMaxWidth = 0, FMaxVisibleItems = 8;
  bool FShowImages = false;
};

// Rows from an owned string list.
class TKovaStringList : public TKovaCustomList {
 public:
  VCL_CLASS(TKovaStringList)
  explicit TKovaStringList(vcl::TComponent* AOwner);
  ~TKovaStringList() override;

  vcl::TStringList* Strings() const { return FStrings.get(); }
  // Copies Value.
  void SetStrings(const vcl::TStrings* Value) { FStrings->Assign(Value); }

  void GetItemText(int AIndex, String& Text) override;
  int GetCount() override { return FStrings->Count(); }

 private:
  std::unique_ptr<vcl::TStringList> FStrings;
};

// An undo list: pointing at row N selects rows 0 to N.
class TKovaUndoList : public TKovaStringList {
 public:
  VCL_CLASS(TKovaUndoList)
  using TKovaStringList::TKovaStringList;
  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;
  // Rows up to the hot one highlighted; no events, no images.
  void DrawItem(vcl::TCanvas* Canvas, TKovaCustomListViewer* Viewer, int AHoverIndex, int AIndex,
                const TRect& ARect) override;
  // The selection follows the hot row.
  void HoverChanged(int AIndex) override;
};

class TKovaCustomListViewer : public TKovaItemViewer {
 public:
  VCL_CLASS(TKovaCustomListViewer)
  TKovaCustomListViewer(tb::TTBView* AView, tb::TTBCustomItem* AItem);
  ~TKovaCustomListViewer() override;

  TKovaCustomList* List() const { return static_cast<TKovaCustomList*>(Item()); }
  int HotRow() const { return FHotRow; }
  int FirstVisibleRow() const { return FFirstVisible; }
  int VisibleRows() const { return FVisibleRows; }
  int RowHeight() const { return FRowHeight; }
  int ScrollBarWidth() const { return FScrollBarWidth; }
  // Made on the first paint that needs it.
  TKovaScrollBar* ScrollBar() const { return FScrollBar.get(); }
  // The row under (X, Y), relative to the viewer, or -1.
  int RowAt(int X, int Y) const;
  // Scrolls so that row AIndex shows, when the viewer has a scroll bar.
  void MakeVisible(int AIndex);

  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  void KeyDown(WORD& Key, vcl::TShiftState Shift) override;
  void MouseDown(vcl::TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) override;
  void MouseMove(int X, int Y) override;
  void MouseUp(int X, int Y, bool MouseWasDownOnMenu) override;
  void MouseWheel(int WheelDelta, int X, int Y) override;
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;

  // ---- The pack's operations
  // While auto-scrolling: the row the mouse is over (or -1) for a scroll by Direction.
  virtual void AdjustAutoScrollHover(int& AIndex, int Direction);
  virtual int MeasureItemHeight(vcl::TCanvas* Canvas);
  virtual int MeasureItemWidth(vcl::TCanvas* Canvas, int AIndex);
  // On every auto-scroll tick of the scroll bar.
  virtual void HandleAutoScroll(int& Direction, int& Interval);

 protected:
  // Makes AIndex the hot row and repaints the rows between the old and the new one.
  void SetHotRow(int AIndex);
  // Repaints rows First..Last (clamped to the visible ones) on the view's window now.
  void RepaintRows(int First, int Last);
  void RepaintAllRows() { RepaintRows(FFirstVisible, FFirstVisible + FVisibleRows - 1); }

 private:
  friend class TKovaCustomList;
  // From SetItemIndex of the item.
  void SelectionChanged(int AIndex);
  void PaintRows(vcl::TCanvas* Canvas, int First, int Last, bool FillBelow);
  // Starts, retunes or stops auto-scrolling for the mouse at Y; the signed step while dragging
  // beyond the rows, else 0.
  int UpdateAutoScroll(int Y);
  void CreateScrollBar();
  void PlaceScrollBar();
  // A device context of the view's window with its origin at the viewer's top-left corner.
  template <class F>
  void PaintOnWindow(F&& Painter);

  int FRowCount = 0;
  int FRowHeight = 1;
  int FHotRow = -1;
  int FClientHeight = 0;
  TRect FLastClientRect;
  int FWheelRemainder = 0;
  int FClientWidth = 0;
  int FFirstVisible = 0;
  int FScrollBarWidth = 0;
  std::unique_ptr<TKovaScrollBar> FScrollBar;
  int FVisibleRows = 0;
  bool FDragging = false;
  bool FDraggingInScrollBar = false;
  bool FChanging = false;
};

class TKovaUndoListViewer : public TKovaCustomListViewer {
 public:
  VCL_CLASS(TKovaUndoListViewer)
  using TKovaCustomListViewer::TKovaCustomListViewer;
  // The first visible row when scrolling up, the last when scrolling down.
  void AdjustAutoScrollHover(int& AIndex, int Direction) override;
  // The selection grows with the rows that scroll in.
  void HandleAutoScroll(int& Direction, int& Interval) override;
};

}  // namespace kova
