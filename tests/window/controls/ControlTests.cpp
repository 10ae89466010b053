#include "framework/Module.h"
#include "tests/support/Desktop.h"
#include "window/controls/CustomMsgBox.h"
#include "window/controls/Hyperlink.h"
#include "window/controls/PaluxListCtrl.h"

#include <set>

namespace
{
class Controls : public Machine
{
protected:
    ~Controls() override { CSkinResource::ReleaseInstance(); }

    static void PretendResolution(int dpi)
    {
        seam::GetDeviceCaps = [=](HDC dc, int what) {
            return what == LOGPIXELSX || what == LOGPIXELSY ? dpi : seam::GetDeviceCaps.Real(dc, what);
        };
    }

    TopWindow m_parent;
};

using Skin = Controls;

TEST_F(Skin, EveryPictureIsThereAndIsMirroredForRightToLeft)
{
    const CxImage plain =
        CSkinResource::GetInstance()->Image(ButtonSkinState::Hover, ButtonSkinPiece::LeftCap, 2);
    EXPECT_FALSE(CSkinResource::GetInstance()->IsMirrored());
    CSkinResource::ReleaseInstance();

    SetProcessDefaultLayout(LAYOUT_RTL);
    const CSkinResource& skin = *CSkinResource::GetInstance();
    EXPECT_TRUE(skin.IsMirrored());
    const CxImage& mirrored = skin.Image(ButtonSkinState::Hover, ButtonSkinPiece::LeftCap, 2);
    EXPECT_LT(plain.GetPixelColor(0, 0).rgbReserved, plain.GetPixelColor(6, 0).rgbReserved);
    EXPECT_GT(mirrored.GetPixelColor(0, 0).rgbReserved, mirrored.GetPixelColor(6, 0).rgbReserved);

    for (int index = 0; index < 72; ++index)
        EXPECT_GT(skin.Image(ButtonSkinState(index / 4 % 6), ButtonSkinPiece(index % 4), index / 24).GetWidth(),
                  0)
            << index;
    EXPECT_EQ(skin.BackgroundColor(), RGB(255, 255, 255));
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_EQ(GetModuleHandleA("Brenwick.dll"), nullptr);
}

TEST_F(Skin, ColoursAndFontsAreReadFromTexts)
{
    for (const auto& [id, expected] : {std::pair{2001, RGB(255, 128, 0)}, {2002, 0}, {2999, 0}})
    {
        COLORREF color = 1;
        EXPECT_TRUE(CSkinResource::LoadColor(id, &color));
        EXPECT_EQ(color, expected);
    }

    PretendResolution(144);
    const auto describe = [](HGDIOBJ font) {
        LOGFONTA description{};
        GetObjectA(font, sizeof description, &description);
        return FormatText("%s %d %d", FieldText(description.lfFaceName), description.lfHeight,
                          description.lfWeight);
    };
    const auto load = [&](UINT sizeId, UINT boldId) {
        CFont font;
        CSkinResource::GetInstance()->LoadFont(2003, sizeId, boldId, &font);
        return describe(font);
    };
    EXPECT_EQ(load(2004, 2005), "Tahoma -12 700"); // As high as at 96 DPI.
    EXPECT_EQ(load(2004, 2006), "Tahoma -12 0");
    EXPECT_EQ(load(2999, 2005), describe(GetStockObject(SYSTEM_FONT)));
}

class Button : public Controls
{
protected:
    std::unique_ptr<CCustomButton> Make(const char* caption, int width)
    {
        auto button = std::make_unique<CCustomButton>();
        button->SubclassWindow(
            m_parent.AddChild("Button", caption, BS_DEFPUSHBUTTON, {20, 20, 20 + width, 40}));
        PixelOf(button->m_hWnd, 0, 0);
        return button;
    }
};

TEST_F(Button, EachStateIsDrawnFromItsOwnPictures)
{
    const auto button = Make("", 80);
    std::set<std::vector<COLORREF>> looks;
    const auto expectDrawnAs = [&](UINT itemState, ButtonSkinState state) {
        const CClientDC dc(button->m_hWnd);
        DRAWITEMSTRUCT item{
            ODT_BUTTON, 1, 0, ODA_DRAWENTIRE, itemState, button->m_hWnd, dc, button->GetClientRect(), 0};
        m_parent.SendMessage(WM_DRAWITEM, 1, &item);
        std::vector<COLORREF> look;
        for (const int y : {0, 1, 10})
        {
            const RGBQUAD skin =
                CSkinResource::GetInstance()->Image(state, ButtonSkinPiece::Middle).GetPixelColor(0, y);
            look.push_back(GetPixel(dc, 40, y));
            EXPECT_EQ(look.back(), RGB(skin.rgbRed - 1, skin.rgbGreen - 1, skin.rgbBlue - 1)) << itemState;
        }
        looks.insert(look);
    };
    expectDrawnAs(0, ButtonSkinState::Normal);
    expectDrawnAs(ODS_FOCUS | ODS_SELECTED, ButtonSkinState::Focused);

    SetCursorPos(50, 30);
    button->SendMessage(WM_MOUSEMOVE);
    expectDrawnAs(ODS_SELECTED, ButtonSkinState::Hover);
    expectDrawnAs(ODS_FOCUS, ButtonSkinState::HoverFocused);
    expectDrawnAs(ODS_FOCUS | ODS_SELECTED, ButtonSkinState::Pressed);
    expectDrawnAs(ODS_FOCUS | ODS_DISABLED, ButtonSkinState::Disabled);
    button->SendMessage(WM_MOUSELEAVE);
    expectDrawnAs(0, ButtonSkinState::Normal);
    EXPECT_EQ(looks.size(), 6U);
}

TEST_F(Button, ItTakesTheSkinsHeightAndGrowsToItsCaption)
{
    const auto placeOf = [&](const char* caption, int width) {
        return Make(caption, width)->GetRectInParent();
    };
    const RECT roomy = placeOf("OK", 80);
    EXPECT_EQ(std::tuple(roomy.left, roomy.top, Width(roomy), Height(roomy)), std::tuple(20, 20, 80, 27));

    const RECT grown = placeOf("A caption that is too long", 40);
    EXPECT_EQ(grown.left, 20);
    EXPECT_GT(Width(grown), 100);
    EXPECT_EQ(Width(placeOf("A caption that is too long", Width(grown))), Width(grown));
    EXPECT_EQ(Width(placeOf("Narrower than a cap", 5)), 5);
}

TEST_F(Button, WithoutASkinItIsAPlainButtonOfItsOwnSize)
{
    Remove("Brenwick.dll");
    const auto button = Make("A caption that is too long", 60);
    const RECT client = button->GetClientRect();
    EXPECT_EQ(std::pair(Width(client), Height(client)), std::pair(60, 20));
    EXPECT_EQ(PixelOf(button->m_hWnd, 30, 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(button->m_hWnd, 30, 19), GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(Button, ItStaysOwnerDrawnAndCanBeMadeFromItsClass)
{
    const auto button = Make("", 60);
    button->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(button->GetStyle() & BS_TYPEMASK, DWORD{BS_OWNERDRAW});
    EXPECT_TRUE(CCustomButton::runtimeClass.create()->IsKindOf(CButton::runtimeClass));
}

using MessageBoxes = Controls;

TEST_F(MessageBoxes, TheBoxIsDressedAndNothingOfItRemains)
{
    HBRUSH brush = nullptr;
    const ModalUser user{[&](HWND box) {
                             EXPECT_EQ(MessageOf(box), "Text");
                             EXPECT_EQ(PixelOf(box, 2, 2), RGB(255, 255, 255));
                             for (const int id : {IDOK, IDCANCEL})
                                 EXPECT_EQ(Height(CWnd(GetDlgItem(box, id)).GetClientRect()), 27) << id;
                             brush = reinterpret_cast<HBRUSH>(SendMessageA(box, WM_CTLCOLORDLG, 0, 0));
                             SendMessageA(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
                         },
                         [](HWND box) {
                             EXPECT_EQ(CWnd::FromHandlePermanent(GetDlgItem(box, IDOK)), nullptr);
                             EndDialog(box, IDOK);
                         }};
    EXPECT_EQ(CCustomMsgBox::MessageBox(&m_parent, "Text", "Caption", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(GetObjectType(brush), 0U);

    // Nor does a box that could not be shown leave its hook for the next dialog.
    UINT flags = 0;
    seam::MessageBoxA = [&](HWND, const char*, const char*, UINT type) { return flags = type, 0; };
    SetProcessDefaultLayout(LAYOUT_RTL);
    EXPECT_EQ(CCustomMsgBox::MessageBox(nullptr, "", "", MB_YESNO), 0);
    EXPECT_EQ(flags, UINT{MB_YESNO | MB_RIGHT | MB_RTLREADING});
    seam::MessageBoxA.Real(nullptr, "Plain", "", MB_OKCANCEL);
}

class List : public Controls
{
protected:
    List()
    {
        m_list.SubclassWindow(
            m_parent.AddChild(WC_LISTVIEWA, "", LVS_REPORT | LVS_NOCOLUMNHEADER, {0, 0, 300, 200}));
        m_list.InsertColumn(0, "", LVCFMT_LEFT, 100);
        m_list.InsertColumn(1, "", LVCFMT_LEFT, 100);
        m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, "five", 0, 0, 0, 0x700000005);
        m_list.InsertItem(LVIF_TEXT, 1, "none", 0, 0, 0, 9);
        m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, 2, "two", 0, 0, 0, 2);
    }

    POINT Middle(int row, int column) const
    {
        RECT rect{};
        m_list.SendMessage(LVM_GETITEMRECT, row, &rect);
        return {column * 100 + 50, (rect.top + rect.bottom) / 2};
    }

    CPaluxListCtrl m_list;
};

TEST_F(List, ItemDataAndTipsLiveWithTheirRow)
{
    EXPECT_EQ(m_list.GetItemData(0), 5U);
    for (const int row : {-1, 1, 3})
        EXPECT_EQ(m_list.GetItemData(row), 0U);
    EXPECT_FALSE(m_list.SetItemData(3, 1) || m_list.SetItemToolTipText(-1, 0, "x") || m_list.DeleteItem(3));

    m_list.SetItemToolTipText(0, 0, "a");
    m_list.SetItemToolTipText(0, 7, "b");
    EXPECT_TRUE(m_list.SetItem(0, 0, LVIF_PARAM, nullptr, 0, 0, 0, 6));
    m_list.DeleteToolTip(0, 0);
    EXPECT_EQ(m_list.GetItemToolTipText(0, 0) + m_list.GetItemToolTipText(0, 7), "b");

    Texts order;
    m_list.SortItems([](LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((a - b) * sign); }, 1);
    for (int row = 0; row < 3; ++row)
    {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        m_list.GetItem(&item);
        order.emplace_back(m_list.GetItemText(row, 0) + FormatText(" %lld ", item.lParam) +
                           m_list.GetItemToolTipText(row, 7));
    }
    EXPECT_EQ(order, (Texts{"none 0 ", "two 2 ", "five 6 b"}));

    m_list.DeleteAllToolTips();
    EXPECT_TRUE(m_list.DeleteItem(0));
    EXPECT_EQ(m_list.GetItemToolTipText(1, 7), "");
    EXPECT_EQ(m_list.GetItemData(1), 6U);
    m_list.DestroyWindow();
    EXPECT_TRUE(m_list.DeleteAllItems());
}

TEST_F(List, EachCellIsAToolWithItsOwnText)
{
    TOOLINFOA tool{};
    EXPECT_EQ(m_list.OnToolHitTest(Middle(2, 1), &tool), 201);
    EXPECT_EQ(m_list.OnToolHitTest({50, 190}, &tool), -1);

    m_list.SetItemToolTipText(2, 1, CString("A&B") + std::string(100, 'x').c_str());
    const auto ask = [&](auto request, UINT code, POINT point) {
        seam::GetMessagePos = [=] { return MAKELONG(point.x, point.y); };
        request.hdr.code = code;
        m_list.SendMessage(WM_NOTIFY, 0, &request);
        return std::basic_string(request.szText);
    };
    EXPECT_EQ(ask(NMTTDISPINFOA{}, TTN_NEEDTEXTA, Middle(2, 1)), "A&&B" + std::string(75, 'x'));
    EXPECT_EQ(ask(NMTTDISPINFOW{}, TTN_NEEDTEXTW, Middle(2, 1)), L"A&&B" + std::wstring(75, 'x'));
    EXPECT_EQ(ask(NMTTDISPINFOA{}, TTN_NEEDTEXTA, Middle(2, 0)), "");
}

using Link = Controls;

TEST_F(Link, EachTypeOpensInItsOwnWay)
{
    Texts calls;
    INT_PTR shellResult = 0;
    seam::ShellExecuteA = [&](HWND, const char* verb, const char* url, auto...) {
        calls.push_back(std::string(verb) + " " + url);
        return reinterpret_cast<HINSTANCE>(shellResult);
    };
    seam::HtmlHelpA = [&](HWND, const char* url, UINT command, DWORD_PTR data) {
        if (command == HH_INITIALIZE)
            *reinterpret_cast<DWORD*>(data) = 77;
        calls.push_back(command == HH_INITIALIZE ? "initialize"
                        : url                    ? url
                                                 : "uninitialize " + std::to_string(data));
        return calls.size() > 1 ? m_parent.m_hWnd : nullptr;
    };
    const auto open = [&](int type) {
        calls.clear();
        CHyperlink link(type);
        link.SetURL("there");
        link.Open();
        calls.emplace_back(link.IsVisited() ? "visited" : "not visited");
        return calls;
    };
    EXPECT_EQ(open(1), (Texts{"there", "initialize", "there", "uninitialize 77", "not visited"}));
    EXPECT_EQ(open(2), Texts{"not visited"});
    shellResult = 32;
    EXPECT_EQ(open(0), (Texts{"open there", "not visited"}));
    shellResult = 33;
    EXPECT_EQ(open(0), (Texts{"open there", "visited"}));
}

TEST_F(Link, ItIsUnderlinedWhileFocusedAndScalesByWholeNumbers)
{
    const auto ink = [](const CHyperlink& link) {
        const std::vector<COLORREF> pixels = PixelsOf(link.m_hWnd);
        return pixels.size() - std::count(pixels.begin(), pixels.end(), RGB(255, 255, 255));
    };
    std::vector<size_t> inks;
    for (const int dpi : {96, 191, 192})
    {
        PretendResolution(dpi);
        CHyperlink link(LINK_SHELL);
        ASSERT_TRUE(link.Create("Link", &m_parent, {0, 0, 60, 30}, 1));
        inks.push_back(ink(link));
        link.SetFocus();
        EXPECT_GT(ink(link), inks.back());
        m_parent.SetFocus();
        EXPECT_EQ(ink(link), inks.back());
    }
    EXPECT_EQ(inks[0], inks[1]);
    EXPECT_GT(inks[2], 2 * inks[0]);
}

TEST_F(Link, ArabicAndHebrewReadRightToLeft)
{
    for (const auto& [language, style] : {std::pair{0x0401, 0x3000}, {0x040D, 0x3000}, {0x0801, 0}})
    {
        seam::GetUserDefaultUILanguage = [id = language] { return static_cast<LANGID>(id); };
        CHyperlink link(LINK_SHELL);
        link.Create("", &m_parent, {}, 1);
        EXPECT_EQ(GetWindowLongA(link.m_hWnd, GWL_EXSTYLE), style);
    }
}
} // namespace
