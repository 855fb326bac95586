// What a program without the pack would start: a plain Win32 frame with a native menu bar like the
// demo's and a common controls toolbar of the standard images, run until it is closed. The
// start-up benchmark sets its start beside the demo's.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <initializer_list>
#include <iterator>

namespace {

// Builds a menu bar, a frame that owns it and a toolbar inside the frame, then pumps messages
// until the frame is destroyed. The toolbar is child 1 of the frame, which is how FrameProc finds
// it again when the size changes. In a submenu a null caption becomes a separator and uses up no
// id. Ids start at 100 in every submenu, so they repeat across menus; that does no harm while
// FrameProc handles no commands.
HMENU Submenu(std::initializer_list<const wchar_t*> Captions) {
  HMENU menu = CreatePopupMenu();
  UINT id = 100;
  for (const wchar_t* caption : Captions)
    if (caption)
      AppendMenuW(menu, MF_STRING, id++, caption);
    else
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  return menu;
}

// With MF_POPUP the id argument carries the submenu's handle, and the bar then owns that submenu.
// The shortcuts after the tabs are only text, as no accelerator table is loaded.
HMENU MenuBar() {
  HMENU bar = CreateMenu();
  AppendMenuW(
      bar, MF_POPUP,
      UINT_PTR(Submenu({L"&New\tCtrl+N", L"&Open\tCtrl+O", L"&Close", nullptr, L"&Save\tCtrl+S",
                        L"Save &As...", nullptr, L"&Print\tCtrl+P", nullptr, L"E&xit"})),
      L"&File");
  AppendMenuW(
      bar, MF_POPUP,
      UINT_PTR(Submenu({L"&Undo\tCtrl+Z", L"&Redo", nullptr, L"Cu&t\tCtrl+X", L"&Copy\tCtrl+C",
                        L"&Paste", nullptr, L"&Find...\tCtrl+F", L"R&eplace\tCtrl+H"})),
      L"&Edit");
  AppendMenuW(bar, MF_POPUP,
              UINT_PTR(Submenu({L"&Font...", L"&Paragraph", L"&Bullets", L"&Numbering"})),
              L"F&ormat");
  AppendMenuW(bar, MF_POPUP, UINT_PTR(Submenu({L"&Cascade", L"&Tile"})), L"&Window");
  return bar;
}

void AddStandardButtons(HWND Toolbar) {
  // The control must know the structure's size before any button is added.
  SendMessageW(Toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TBADDBITMAP images{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  SendMessageW(Toolbar, TB_ADDBITMAP, 0, LPARAM(&images));
  const int glyphs[] = {STD_FILENEW, STD_FILEOPEN, STD_FILESAVE,  -1, STD_PRINT, STD_PRINTPRE, -1,
                        STD_CUT,     STD_COPY,     STD_PASTE,     -1, STD_UNDO,  STD_REDOW,    -1,
                        STD_FIND,    STD_REPLACE,  STD_PROPERTIES};
  TBBUTTON buttons[std::size(glyphs)]{};
  for (size_t i = 0; i < std::size(glyphs); ++i) {
    // In a separator iBitmap is a width, not an image index, so the -1 marker must not reach it.
    // Ids follow the array index: the print button at index 4 gets 204, and 203 is skipped for the
    // separator before it.
    buttons[i].iBitmap = glyphs[i] < 0 ? 0 : glyphs[i];
    buttons[i].idCommand = glyphs[i] < 0 ? 0 : int(200 + i);
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = glyphs[i] < 0 ? BTNS_SEP : BTNS_BUTTON;
  }
  SendMessageW(Toolbar, TB_ADDBUTTONSW, std::size(buttons), LPARAM(buttons));
  SendMessageW(Toolbar, TB_AUTOSIZE, 0, 0);
}

LRESULT CALLBACK FrameProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_SIZE:
      // A size message that arrives before the toolbar exists finds no child and is passed over.
      if (HWND toolbar = GetDlgItem(Window, 1)) SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(Window, Msg, WParam, LParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int Show) {
  // Registers the toolbar's window class, without which creating the toolbar below would fail.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW frameClass{};
  frameClass.cbSize = sizeof(frameClass);
  frameClass.lpfnWndProc = FrameProc;
  frameClass.hInstance = Instance;
  frameClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  frameClass.hbrBackground = HBRUSH(COLOR_APPWORKSPACE + 1);
  frameClass.lpszClassName = L"KovaNativeWindow";
  RegisterClassExW(&frameClass);
  // Created without WS_VISIBLE, so the toolbar is filled before the frame is first shown.
  HWND frame = CreateWindowExW(0, frameClass.lpszClassName, L"Native Window", WS_OVERLAPPEDWINDOW,
                               CW_USEDEFAULT, CW_USEDEFAULT, 595, 516, nullptr, MenuBar(), Instance,
                               nullptr);
  HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                 WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0, 0, 0,
                                 0, frame, HMENU(1), Instance, nullptr);
  AddStandardButtons(toolbar);
  ShowWindow(frame, Show);
  MSG msg;
  // Ends on 0, which is WM_QUIT, and also on -1, which GetMessageW returns for an error.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return int(msg.wParam);
}
