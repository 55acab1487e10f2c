// List controls on a test window: which get records, the veiled client
// painting with the native rows over it, the header repainted after it, the
// tree's colour key, and a scrolled list that does not smear the picture.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "control_pixels_win.h"
#include "gfx/gfx_win.h"
#include "skin/control_background_win.h"
#include "skin/controls/panel_skin_win.h"
#include "skin/window_properties_win.h"
#include "skin_fixture_win.h"
#include "support/screenshot_win.h"

namespace norvak {
namespace {

using test::Brightness;
using test::ColourNear;
using test::ControlPixels;
using test::Over;

// The three channels all differ, so a picture drawn with red and blue exchanged would have another
// colour.
constexpr COLORREF kPicture = RGB(40, 80, 160);

// The buffer starts zeroed, so a failed lookup gives an empty string. GetClassNameW cuts a name
// off at 31 characters; the longest one compared here, SysDateTimePick32, has 17.
std::wstring ClassOf(HWND window) {
  wchar_t name[32]{};
  GetClassNameW(window, name, 32);
  return name;
}

class ListSkinsTest : public test::SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    // The common control classes must be registered before a test creates its controls; for an
    // unregistered class CreateWindowExW returns null.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_DATE_CLASSES |
                                                     ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
  }

  // Builds a one-column list whose rows read 1 to `rows`. The column is 300 wide, so a 400-wide
  // list keeps bare ground to the right of its rows, and the pixel checks use that strip. `extra`
  // adds style bits to the report style.
  static HWND ReportList(HWND window, int x, int y, int width, int height, int rows, DWORD extra = 0) {
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | extra, x, y, width, height,
                                window, nullptr, GetModuleHandleW(nullptr), nullptr);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 300;
    // LVCOLUMNW also serves for reading a column back, so its text pointer is not const. Inserting
    // only reads the text, which is why the cast does no harm to the literal.
    column.pszText = const_cast<wchar_t*>(L"号码");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int row = 0; row < rows; ++row) {
      std::wstring text = L"行 " + std::to_wstring(row + 1);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      // The list view copies the text while it handles the insert message, so the string may end
      // with this pass of the loop.
      item.pszText = text.data();
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    return list;
  }

  // Horizontal bands, so that a picture moved by scrolling shows.
  static std::vector<std::uint8_t> BandedPicture() {
    GfxBitmap bitmap;
    bitmap.Create(100, 60);
    GfxGraphics graphics;
    graphics.Create(bitmap);
    // Ten bands of 6 pixels fill the height of 60 exactly. Neighbouring bands differ by 120 in red
    // and 110 in blue, while green stays at 60 throughout.
    for (int band = 0; band < 10; ++band) {
      GfxSolidBrush brush(ToArgb(band % 2 ? RGB(30, 60, 140) : RGB(150, 60, 30)));
      graphics.FillRectangleI(brush, 0, band * 6, 100, 6);
    }
    // The graphics object lets go of the bitmap before the bitmap is encoded, so no drawing is
    // outstanding when the bytes are written.
    graphics.Release();
    return bitmap.SaveToBytes(kPngFormatText);
  }
};

// The children are created in a mixed order, date picker first and list boxes last, so the order
// of the records has to come from the window classes and not from the order of creation.
TEST_F(ListSkinsTest, ListControlsGetRecordsInClassOrder) {
  HWND window = MakeWindow(700, 500);
  HWND dateTime = AddChild(window, DATETIMEPICK_CLASSW, 10, 40, 150, 24);
  HWND address = AddChild(window, WC_IPADDRESSW, 10, 70, 150, 24);
  HWND tree = AddChild(window, WC_TREEVIEWW, 10, 100, 150, 100, WS_BORDER);
  HWND sorted = ReportList(window, 170, 40, 200, 100, 2, LVS_SORTASCENDING);  // style 0x10
  HWND report = ReportList(window, 170, 150, 200, 100, 2);
  HWND dropList = AddChild(window, L"ComboBox", 380, 40, 150, 200, CBS_DROPDOWNLIST);
  HWND simple = AddChild(window, L"ComboBox", 380, 80, 150, 120, CBS_SIMPLE);
  HWND bordered = AddChild(window, L"ListBox", 540, 40, 150, 100, WS_BORDER);
  HWND borderless = AddChild(window, L"ListBox", 540, 150, 150, 100);
  // Read before skinning, because afterwards the window reports the skin's procedure. It is later
  // compared with the procedure the skin saved.
  WNDPROC nativeList = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(bordered, GWLP_WNDPROC));
  SkinAndShow(window, 99, SolidPicture(100, 60, kPicture));

  const WindowSkin& skin = Skin(window);
  const int number = engine_->WindowNumberOf(window);
  // Seven records for nine controls: two list boxes, the simple combo box's inner list, one list
  // view, the tree, the address field and the date picker. The sorted list view and the drop-down
  // list add none.
  const std::wstring order[] = {L"ListBox",       L"ListBox",        L"ComboLBox",        L"SysListView32",
                                L"SysTreeView32", L"SysIPAddress32", L"SysDateTimePick32"};
  // A fatal check, because the loop runs over the records and would index past `order` if there
  // were more of them.
  ASSERT_EQ(skin.lists.size(), std::size(order));
  for (std::size_t i = 0; i < skin.lists.size(); ++i) {
    HWND control = skin.lists[i].window;
    EXPECT_EQ(ClassOf(control), order[i]) << i;
    // Record numbers count from one: lists[0] carries 1 and lists[6] carries 7. A number read from
    // a control therefore needs 1 taken off before it serves as an index.
    EXPECT_EQ(skin_prop::Number(control, skin_prop::kWindowNumber), static_cast<INT_PTR>(i + 1));
    EXPECT_EQ(skin_prop::Number(control, skin_prop::kOwnerNumber), number);
    // The native procedure is kept twice, as a window property and in the record, and the two must
    // agree. The procedure now on the window must be a different one, which shows that the control
    // is subclassed.
    EXPECT_EQ(skin_prop::GetHandle<WNDPROC>(control, skin_prop::kPreviousProc), skin.lists[i].previousProc);
    EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC)), skin.lists[i].previousProc);
  }
  EXPECT_EQ(skin_prop::GetHandle<WNDPROC>(bordered, skin_prop::kPreviousProc), nativeList);
  // Index 2 comes after the two plain list boxes. The list of a CBS_SIMPLE combo box is its child
  // window, so its parent identifies it.
  EXPECT_EQ(GetParent(skin.lists[2].window), simple) << "the simple combo box's own list";
  for (HWND control : {bordered, borderless, report, tree, address, dateTime}) {
    EXPECT_GE(skin_prop::Number(control, skin_prop::kWindowNumber), 1) << ClassOf(control);
  }

  // Left alone: a list view with style 0x10 and a drop-down list's popup.
  EXPECT_EQ(GetPropW(sorted, skin_prop::kPreviousProc), nullptr);
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the structure's size is filled in. The popup list is no child of
  // the combo box, so its handle is fetched this way.
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(dropList, &info));
  EXPECT_EQ(GetPropW(info.hwndList, skin_prop::kPreviousProc), nullptr);

  // With a veil the rows lose their ground and the tree's ground is the colour key.
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(report, LVM_GETTEXTBKCOLOR, 0, 0)), CLR_NONE);
  EXPECT_NE(static_cast<COLORREF>(SendMessageW(sorted, LVM_GETTEXTBKCOLOR, 0, 0)), CLR_NONE);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)), 0xFF00FFu);

  // A destroyed list gives its procedure back.
  const INT_PTR entry = skin_prop::Number(bordered, skin_prop::kWindowNumber);
  // The number has to be read before this call, since the properties go with the window. The slot
  // stays in the vector with a null handle, so the records after it keep their numbers.
  DestroyWindow(bordered);
  EXPECT_EQ(skin.lists[static_cast<std::size_t>(entry) - 1].window, nullptr);
}

TEST_F(ListSkinsTest, ReportListShowsVeiledPictureUnderReadableRowsAndItsHeader) {
  HWND window = MakeWindow(700, 420);
  HWND list = ReportList(window, 20, 40, 400, 300, 3);
  HWND tree = AddChild(window, WC_TREEVIEWW, 440, 40, 220, 200, WS_BORDER | TVS_HASLINES | TVS_LINESATROOT);
  for (const wchar_t* text : {L"项目 甲", L"项目 乙", L"项目 丙"}) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(text);
    SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
  }
  SkinAndShow(window, 35, SolidPicture(100, 60, kPicture));
  // The picture has one colour, so stretching it to the window changes nothing and this single
  // value is expected wherever the veiled ground shows.
  const COLORREF veiled = Over(kPicture, 0xFFFFFF, 35);

  ControlPixels shown(list);
  EXPECT_TRUE(ColourNear(shown.At(200, 250), veiled, 4)) << "below the rows";
  EXPECT_TRUE(ColourNear(shown.At(350, 80), veiled, 4)) << "beside the rows";
  RECT row{};
  // LVM_GETITEMRECT takes the wanted part of the item in `left` and then overwrites the whole
  // rectangle with the answer. The item is row 0.
  row.left = LVIR_LABEL;
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  // Counting dark pixels in the label's first 60 columns proves that text is there without
  // depending on the font. The short text ends before column 80, where the next check expects bare
  // ground inside the same label.
  int dark = 0;
  for (int y = row.top; y < row.bottom; ++y) {
    for (int x = row.left; x < row.left + 60; ++x) dark += Brightness(shown.At(x, y)) < 150;
  }
  EXPECT_GT(dark, 10) << "the row's text";
  EXPECT_TRUE(ColourNear(shown.At(row.left + 80, (row.top + row.bottom) / 2), veiled, 4)) << "no text ground";

  // The header painted itself again over the copied client area.
  RECT header{};
  GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &header);
  // A RECT is passed as two points, and the null source means screen coordinates, so the header's
  // corners become client coordinates of the list.
  MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&header), 2);
  EXPECT_GT(header.bottom, 10);
  // Whatever its skin, the header's face is not the list's veiled ground.
  EXPECT_FALSE(ColourNear(shown.At(350, header.bottom / 2), veiled, 10));

  // The tree's magenta ground never shows; its ground is the veiled picture.
  ControlPixels treeShown(tree);
  int magenta = 0;
  for (int y = 0; y < treeShown.Height(); ++y) {
    // The tolerance of 40 also counts shades close to magenta, not only the pure key colour.
    for (int x = 0; x < treeShown.Width(); ++x) magenta += ColourNear(treeShown.At(x, y), 0xFF00FF, 40) ? 1 : 0;
  }
  EXPECT_EQ(magenta, 0);
  EXPECT_TRUE(ColourNear(treeShown.At(180, 150), veiled, 4));
  test::SaveWindowScreenshot(window, L"skin_list_controls");
}

TEST_F(ListSkinsTest, WheelScrollingRepaintsTheWholePictureWithoutSmearing) {
  HWND window = MakeWindow(500, 400);
  // A hundred rows are far more than a height of 300 can show, so the list has something to
  // scroll.
  HWND list = ReportList(window, 20, 40, 400, 300, 100);
  SkinAndShow(window, 35, BandedPicture());
  const WindowSkin& skin = Skin(window);

  RECT header{};
  GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &header);
  const RECT offset = OffsetInWindow(list);
  const RECT client = ClientInWindowRect(list);
  // Counts the points of one vertical line that differ from the veiled back buffer. Column 250 is
  // still inside the rows but to the right of their short text, so only ground is compared. The
  // control is captured again on each call, which lets the same check run before and after
  // scrolling.
  auto mismatches = [&] {
    ControlPixels shown(list);
    int wrong = 0;
    // The header rectangle is still in screen coordinates, but only its height is used. One pixel
    // is left out below the header and one above the lower edge.
    for (int y = header.bottom - header.top + 1; y < client.bottom - client.top - 1; ++y) {
      const COLORREF expected = Over(
          test::BackBufferPixel(skin, offset.left + client.left + 250, offset.top + client.top + y), 0xFFFFFF, 35);
      wrong += ColourNear(shown.At(client.left + 250, client.top + y), expected, 6) ? 0 : 1;
    }
    return wrong;
  };
  EXPECT_EQ(mismatches(), 0) << "before scrolling";
  for (int notch = 0; notch < 3; ++notch) {
    // A negative delta scrolls down. It travels as a 16-bit value in the high word: -120 becomes
    // 0xFF88 and is read back as signed.
    SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(200, 200));
    UpdateWindow(list);
    test::PumpMessagesFor(20);
  }
  // Without this the comparison below would also pass for a list that never moved.
  EXPECT_GT(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0) << "the list scrolled";
  EXPECT_EQ(mismatches(), 0) << "after scrolling";
  test::SaveWindowScreenshot(window, L"skin_list_scrolled");
}

TEST_F(ListSkinsTest, BorderlessListGetsNoFrameAndFramedListNoColourKey) {
  HWND window = MakeWindow(400, 300);
  HWND borderless = AddChild(window, L"ListBox", 20, 40, 150, 200, LBS_NOINTEGRALHEIGHT);
  HWND framed = AddChild(window, L"ListBox", 200, 40, 150, 200, WS_BORDER | LBS_NOINTEGRALHEIGHT);
  // One entry each leaves the rest of the list empty, so the samples further down meet ground and
  // no text.
  for (HWND list : {borderless, framed}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"条目"));
  SkinAndShow(window, 99, SolidPicture(100, 60, kPicture));
  const COLORREF veiled = Over(kPicture, 0xFFFFFF, 99);

  // Rows are drawn by the list itself; below them its ground is the veiled picture.
  ControlPixels before(borderless);
  // The message is sent straight to the list, so the real cursor stays where it is. A border that
  // lights up under the mouse would show as a change between the two captures.
  SendMessageW(borderless, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ControlPixels hot(borderless);
  for (int y = 40; y < 200; y += 10) {
    EXPECT_EQ(hot.At(0, y), before.At(0, y)) << y;
    EXPECT_TRUE(ColourNear(hot.At(0, y), veiled, 4)) << "no frame at the edge " << y;
  }

  ControlPixels edges(framed);
  // Columns 0 and 149 are the outermost ones of a list 150 wide. The expected frame is black laid
  // at 90 over the ground that is already veiled.
  for (int y = 2; y < 198; y += 10) {
    EXPECT_TRUE(ColourNear(edges.At(0, y), Over(veiled, 0x000000, 90), 8)) << y;
    EXPECT_TRUE(ColourNear(edges.At(149, y), Over(veiled, 0x000000, 90), 8)) << y;
  }
  EXPECT_TRUE(ColourNear(edges.At(75, 100), veiled, 4)) << "the colour key never shows inside";
}

// Expanding a tree item moves the rows below it over the picture, so the
// tree's parent (the window, or a group box it lies in) repaints the tree
// whole, the rows above the item included.
TEST_F(ListSkinsTest, ExpandingATreeItemRepaintsTheWholeTree) {
  auto insert = [](HWND tree, HTREEITEM parent, const wchar_t* text) {
    TVINSERTSTRUCTW item{};
    item.hParent = parent;
    item.hInsertAfter = TVI_LAST;
    item.item.mask = TVIF_TEXT;
    item.item.pszText = const_cast<wchar_t*>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  };
  // The tree's position counts from its parent, so in the second round it lies 10 and 20 pixels
  // inside the group box.
  for (bool inGroupBox : {false, true}) {
    SCOPED_TRACE(inGroupBox ? "in a group box" : "in the window");
    HWND window = MakeWindow(320, 280);
    HWND parent = inGroupBox ? AddChild(window, L"Button", 10, 40, 300, 230, BS_GROUPBOX) : window;
    HWND tree = AddChild(parent, WC_TREEVIEWW, 10, 20, 200, 160, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    HTREEITEM first = insert(tree, TVI_ROOT, L"第一");
    HTREEITEM second = insert(tree, TVI_ROOT, L"第二");
    // An item without children cannot expand, so the second one gets a child.
    insert(tree, second, L"子项");
    SkinAndShow(window, 60, SolidPicture(100, 60, kPicture));
    if (inGroupBox) AttachPanel(*engine_, parent);
    // The plus key acts on the selected item, so the caret has to be on the second one. Repainting
    // afterwards uses up the old update region, and the check below confirms that what is pending
    // later comes from the expansion.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(second));
    Repaint(window);
    ASSERT_FALSE(GetUpdateRect(tree, nullptr, FALSE));

    SendMessageW(tree, WM_KEYDOWN, VK_ADD, 0);  // as a user expands it
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(second), TVIS_EXPANDED) &
                TVIS_EXPANDED);
    RECT firstRow{};
    // The handle takes the first bytes of the rectangle: `left` in a 32-bit build, `left` and
    // `top` in a 64-bit one.
    std::memcpy(&firstRow, &first, sizeof first);  // TVM_GETITEMRECT takes the item in the rectangle
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&firstRow)));
    RECT pending{};
    GetUpdateRect(tree, &pending, FALSE);
    EXPECT_LE(pending.top, firstRow.top) << "the row above the expanded item is repainted too";
    SendMessageW(tree, WM_KEYUP, VK_ADD, 0);
  }
}

}  // namespace
}  // namespace norvak
