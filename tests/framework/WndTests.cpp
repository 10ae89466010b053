/*
 * Sends a subclassed window two messages whose handlers misbehave, one by throwing and one by
 * deleting its own object, and checks that the sender still gets an answer.
 */
#include "framework/MessageMap.h"
#include "tests/support/Desktop.h"

namespace
{
class Mortal : public CWnd
{
    MessageMap GetMessageMap() const override
    {
        static constexpr MessageEntry map[] = {
            on::Message<&Mortal::OnThrow>(WM_APP),
            on::Message<&Mortal::OnDie>(WM_APP + 1),
        };
        return map;
    }

    LRESULT OnThrow() { throw std::runtime_error("from a handler"); }

    LRESULT OnDie(WPARAM answer, LPARAM)
    {
        // No member may be touched after this; answer is a parameter and outlives the object.
        delete this;
        return static_cast<LRESULT>(answer);
    }
};

TEST(Wnd, AHandlerMayThrowOrDeleteItsObject)
{
    const TopWindow parent;
    const HWND window = parent.AddChild("Static", "", 0, {});
    // Has to come from new, because OnDie deletes it.
    ASSERT_TRUE((new Mortal)->SubclassWindow(window));

    EXPECT_EQ(SendMessageA(window, WM_APP, 0, 0), 0);
    EXPECT_EQ(SendMessageA(window, WM_APP + 1, 42, 0), 42);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    EXPECT_FALSE(CWnd::IsHandlingMessage());
}
} // namespace
