// The workspace window: set-up, catalogue, filters and taking numbers.
#include "app/client_version.h"
#include "support/screenshot_win.h"
#include "ui/clipboard_win.h"
#include "web/text_util.h"
#include "web/wide_text_win.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

TEST_F(WorkspaceTest, OpensWithTheUsersProjectsAndTheNews) {
  OpenWindow();
  wchar_t caption[128] = {};
  GetWindowTextW(window_->Handle(), caption, 128);
  EXPECT_EQ(FromWideText(caption, CP_UTF8), std::string("Norvak平台——客户端      V") + kClientVersion);
  EXPECT_EQ(window_->ItemText("组合框1", 0), "请选择项目");
  EXPECT_EQ(window_->ItemCount("组合框1"), 6) << "the five projects of tester's collection";
  EXPECT_EQ(window_->ItemText("组合框1", 1).rfind("ID:", 0), 0u);
  EXPECT_NE(window_->ItemText("组合框1", 4).find("类型:发送短信    价格:"), std::string::npos);
  EXPECT_FALSE(window_->IsShown("超级列表框_模式"));
  EXPECT_TRUE(window_->IsShown("编辑框6"));
  std::string news = window_->Text("编辑框6");
  EXPECT_NE(news.front(), '?');
  EXPECT_EQ(news.substr(news.size() - 2), "\r\n");
  EXPECT_EQ(window_->Text("编辑框2"), "1");
  SaveWindowScreenshot(window_->Handle(), L"workspace_news");
}

TEST_F(WorkspaceTest, SearchAddsHitsOnceAndClearsTheSearchText) {
  OpenWindow();
  int before = window_->ItemCount("组合框1");
  window_->SetText("编辑框1", "16");
  Click("按钮2");
  EXPECT_EQ(window_->ItemCount("组合框1"), before + 1);
  EXPECT_EQ(window_->Text("编辑框1"), "");
  window_->SetText("编辑框1", "16");
  Click("按钮2");
  EXPECT_EQ(window_->ItemCount("组合框1"), before + 1) << "the same search twice adds nothing";
  window_->SetText("编辑框1", "语音");  // by name part: both voice projects, one already listed
  Click("按钮2");
  EXPECT_EQ(window_->ItemCount("组合框1"), before + 2);
}

TEST_F(WorkspaceTest, CountBoxStaysBetweenOneAndTen) {
  OpenWindow();
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"0", "1"}, Case{"-3", "1"}, Case{"abc", "1"}, Case{"11", "10"}, Case{"99", "10"},
                        Case{"7", "7"}}) {
    window_->SetText("编辑框2", c.typed);
    EXPECT_EQ(window_->Text("编辑框2"), c.shown) << c.typed;
  }
}

TEST_F(WorkspaceTest, AreaAndDealerLookupsRebuildTheirBoxes) {
  OpenWindow();
  window_->SetText("编辑框3", "广东");
  Click("按钮3");
  ASSERT_EQ(window_->ItemCount("组合框4"), 3);
  EXPECT_EQ(window_->ItemText("组合框4", 0), "不限");
  EXPECT_EQ(window_->Selection("组合框4"), 0);
  window_->SetText("编辑框3", "火星");
  Click("按钮3");
  EXPECT_EQ(window_->ItemCount("组合框4"), 1);
  EXPECT_EQ(window_->Text("编辑框_提示").rfind("获取归属地失败:", 0), 0u);

  for (int pick = 0; pick < 2; ++pick) {  // picking "-获取-" twice rebuilds twice
    window_->Select("组合框3", 1);
    simulator_->ClearLog();
    SendMessageW(window_->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_->Control("组合框3")), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(window_->Control("组合框3")));
    ASSERT_TRUE(PumpUntil([&] { return window_->Selection("组合框3") == 0; }, 10000));
    EXPECT_EQ(RequestsTo("getOnks").size(), 1u);
    EXPECT_EQ(window_->ItemCount("组合框3"), 6) << "不限, -获取- and the four dealers";
    EXPECT_EQ(window_->ItemText("组合框3", 1), "-获取-");
  }
}

TEST_F(WorkspaceTest, TakeButtonChecksInOrderAndSendsNothingWhenOneFails) {
  OpenWindow();
  simulator_->ClearLog();
  Click("按钮4");
  EXPECT_EQ(window_->Text("编辑框_提示"), "请选择项目ID");
  ASSERT_TRUE(ChooseProject("12"));
  window_->SetText("编辑框4", "1380013800");
  Click("按钮4");
  EXPECT_EQ(window_->Text("编辑框_提示"), "请输入正确的指定号码");
  EXPECT_TRUE(RequestsTo("GetMobilenum").empty());
  EXPECT_EQ(Rows(), 0);
}

TEST_F(WorkspaceTest, TakingTwoNumbersPutsTheSecondOnTopAndCopiesTheAnswer) {
  OpenWindow();
  window_->SetChecked("选择框1", false);
  SendMessageW(window_->Control("透明标签1"), WM_LBUTTONDOWN, MK_LBUTTON, 0);  // the caption toggles the switch
  SendMessageW(window_->Control("透明标签1"), WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(window_->IsChecked("选择框1"));
  window_->Select("组合框2", 2);  // "移动"
  Take("12", 2);

  std::string copied = ClipboardText(window_->Handle());
  auto numbers = SplitText(copied, "-");
  ASSERT_EQ(numbers.size(), 2u) << copied;
  EXPECT_EQ(Cell(0, kNumberColumn), numbers[1]);
  EXPECT_EQ(Cell(1, kNumberColumn), numbers[0]);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Cell(row, kTypeColumn), "接收短信");
    EXPECT_EQ(Cell(row, kProjectColumn), "12");
    EXPECT_EQ(Cell(row, kStatusColumn), "准备开始取码");
    EXPECT_EQ(Cell(row, kKeyColumn).size(), 6u);
  }
  auto requests = RequestsTo("GetMobilenum");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].target.find("&cr=2"), std::string::npos) << requests[0].target;
  EXPECT_TRUE(window_->IsShown("超级列表框_模式"));
  EXPECT_FALSE(window_->IsShown("编辑框6"));
  EXPECT_TRUE(ListEndsUnderItsLastRow());
}

TEST_F(WorkspaceTest, ListHeightFollowsTheRowsUpToFifteen) {
  OpenWindow();
  for (int i = 0; i < 15; ++i) window_->AddNumberRow("1", "12", "1380000" + std::to_string(1000 + i));
  EXPECT_EQ(ListHeight(), 294);
  window_->ReleaseAll();
  EXPECT_FALSE(window_->IsShown("超级列表框_模式"));
  for (int i = 0; i < 3; ++i) window_->AddNumberRow("1", "12", "1380000" + std::to_string(2000 + i));
  EXPECT_TRUE(ListEndsUnderItsLastRow());
  EXPECT_GE(ListHeight(), 78) << "three rows of 18 under a header of 24, or taller ones";
}

TEST_F(WorkspaceTest, LargerTextMakesTheRowsTallerAndTheListFollows) {
  auto rowHeight = [&] {
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(window_->NumberList().Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    return row.bottom - row.top;
  };
  std::vector<int> heights;
  for (int textScale : {100, 150}) {
    WorkspaceServices services = Services();
    services.textScale = textScale;
    window_ = std::make_unique<MainWindow>(std::move(services));
    ASSERT_TRUE(window_->Open());
    for (int i = 0; i < 3; ++i) window_->AddNumberRow("1", "12", "1380000" + std::to_string(3000 + i));
    heights.push_back(rowHeight());
    EXPECT_TRUE(ListEndsUnderItsLastRow()) << "text scale " << textScale;
    if (textScale == 150) {
      EXPECT_TRUE(SaveWindowScreenshot(window_->Handle(), L"workspace_text_150"));
    }
    window_.reset();
    DiscardQuit();
  }
  EXPECT_GE(heights[1], heights[0] * 4 / 3) << heights[0] << " then " << heights[1];
}

TEST_F(WorkspaceTest, SpecificNumberIsTakenAloneWithoutFilters) {
  OpenWindow();
  window_->Select("组合框2", 1);
  window_->SetText("编辑框4", "13800138000");
  ASSERT_TRUE(ChooseProject("12"));
  Click("按钮4");
  ASSERT_EQ(Rows(), 1) << window_->Text("编辑框_提示");
  EXPECT_EQ(Cell(0, kNumberColumn), "13800138000");
  auto requests = RequestsTo("GetMobilenum");
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().target.find("&cr="), std::string::npos);
  EXPECT_NE(requests.back().target.find("mobile=13800138000"), std::string::npos);
}

TEST_F(WorkspaceTest, TheLinkOpensTheWebSite) {
  OpenWindow();
  SendMessageW(window_->Control("透明标签3"), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  ASSERT_EQ(openedUrls_.size(), 1u);
  EXPECT_EQ(openedUrls_[0], "http://www.norvak.example");
}

}  // namespace
}  // namespace norvak::test
