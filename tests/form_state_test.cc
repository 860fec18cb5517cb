// What every back end's controls share, on the headless drivers: when a form's Activated runs,
// the activation given back to the owner, the focus of a control disabled while it has it, and
// the values a gauge shows.
#include <gtest/gtest.h>

#include <climits>

#include "platform/enabling.h"
#include "platform/form_activation.h"
#include "platform/gauge_values.h"
#include "platform/testing/headless_drivers.h"

namespace tallyhawk::platform {
namespace {

struct HeadlessForm {
  HeadlessForm(HeadlessScreen& screen, const HeadlessForm* owner = nullptr)
      : driver(screen),
        activation(driver, owner ? &owner->activation : nullptr, [this] { ++activations; }) {}
  // As a back end shows a form: the window shows and asks to be active.
  void Show() {
    driver.Show_Window();
    driver.Activate_Window();
    activation.Shown();
  }

  HeadlessFormDriver driver;
  FormActivation activation;
  int activations = 0;
};

// Without a window manager the show is the only activation; with one, its report comes later
// and is not counted again; on Windows it comes while the window is being shown.
TEST(FormActivationTest, FirstShowIsTheFirstActivation) {
  HeadlessScreen screen;
  HeadlessForm form(screen);
  form.Show();
  EXPECT_EQ(form.activations, 1);
  form.activation.Window_Activated();  // the window manager's late report
  EXPECT_EQ(form.activations, 1);
  form.activation.Window_Activated();  // the user comes back to the window
  EXPECT_EQ(form.activations, 2);
  form.activation.Hide();
  form.Show();  // shown again: not a first show
  EXPECT_EQ(form.activations, 2);

  HeadlessForm shown_active(screen);
  shown_active.driver.Show_Window();
  shown_active.activation.Window_Activated();  // reported while the window is shown
  shown_active.activation.Shown();
  EXPECT_EQ(shown_active.activations, 1);
  shown_active.activation.Window_Activated();
  EXPECT_EQ(shown_active.activations, 2);
}

// A click into the inactive form activates it before the click acts, once.
TEST(FormActivationTest, ClickActivatesAnInactiveFormAhead) {
  HeadlessScreen screen;
  HeadlessForm form(screen);
  HeadlessForm other(screen);
  form.Show();
  other.Show();
  ASSERT_FALSE(form.driver.Is_Active());

  form.activation.Clicked();
  EXPECT_TRUE(form.driver.Is_Active());
  EXPECT_EQ(form.activations, 2);
  form.activation.Window_Activated();  // the report of the click's activation
  EXPECT_EQ(form.activations, 2);
  form.activation.Clicked();  // into the active form: nothing more
  EXPECT_EQ(form.activations, 2);
}

// An owned form hidden while active gives the activation to its owner when the owner shows.
TEST(FormActivationTest, HidingGivesTheActivationBackToTheOwner) {
  struct Case {
    const char* name;
    bool owner_shown;
    bool form_active;
    bool owner_active_after;
  };
  for (const Case& c : {Case{"active, owner shown", true, true, true},
                        Case{"inactive: the activation stays where it is", true, false, false},
                        Case{"owner hidden", false, true, false}}) {
    SCOPED_TRACE(c.name);
    HeadlessScreen screen;
    HeadlessForm owner(screen);
    HeadlessForm owned(screen, &owner);
    HeadlessForm other(screen);
    if (c.owner_shown) owner.Show();
    owned.Show();
    if (!c.form_active) other.Show();
    owned.activation.Hide();
    EXPECT_FALSE(owned.driver.Is_Visible());
    EXPECT_EQ(owner.driver.Is_Active(), c.owner_active_after);
  }
}

// View Player Rankings disables the controls, itself (focused) included, while it runs: the
// focus goes to none of them rather than on to Exit, and comes back when they are enabled.
TEST(EnablingTest, AControlDisabledWithTheFocusTakesItBack) {
  HeadlessScreen screen;
  HeadlessControlDriver exit(screen, nullptr);
  HeadlessControlDriver rankings(screen, &exit);
  Enabling exit_enabling;
  Enabling rankings_enabling;
  rankings.Take_Focus();

  rankings_enabling.Set(rankings, false);
  exit_enabling.Set(exit, false);
  EXPECT_FALSE(rankings.Enabled());
  EXPECT_EQ(screen.focus, nullptr);
  exit_enabling.Set(exit, true);
  EXPECT_EQ(screen.focus, nullptr);  // Exit never had it
  rankings_enabling.Set(rankings, true);
  EXPECT_EQ(screen.focus, &rankings);

  // Taken back once: a later disabling without the focus leaves it where it is.
  exit.Take_Focus();
  rankings_enabling.Set(rankings, false);
  rankings_enabling.Set(rankings, true);
  EXPECT_EQ(screen.focus, &exit);
}

TEST(GaugeValuesTest, ProgressStaysWithinTheMaximum) {
  GaugeValues gauge;
  EXPECT_EQ(gauge.Max(), 100);
  EXPECT_TRUE(gauge.Set_Max(10));
  gauge.Set_Progress(15);
  EXPECT_EQ(gauge.Progress(), 10);
  gauge.Set_Progress(-3);
  EXPECT_EQ(gauge.Progress(), 0);
  gauge.Set_Progress(4);
  gauge.Add_Progress(INT_MAX);  // no overflow
  EXPECT_EQ(gauge.Progress(), 10);
  gauge.Add_Progress(INT_MIN);
  EXPECT_EQ(gauge.Progress(), 0);
  gauge.Set_Progress(8);
  EXPECT_TRUE(gauge.Set_Max(5));  // the progress follows a smaller maximum
  EXPECT_EQ(gauge.Progress(), 5);
  gauge.Set_Max(-1);
  EXPECT_EQ(gauge.Max(), 0);
  EXPECT_EQ(gauge.Progress(), 0);
  EXPECT_EQ(gauge.Percent(), 0);
}

// A change that leaves the values as they were asks for no drawing: a long action may set the
// same progress many times.
TEST(GaugeValuesTest, TellsWhetherTheValuesChanged) {
  GaugeValues gauge;
  EXPECT_FALSE(gauge.Set_Max(100));
  EXPECT_TRUE(gauge.Set_Progress(3));
  EXPECT_FALSE(gauge.Set_Progress(3));
  EXPECT_FALSE(gauge.Add_Progress(0));
  EXPECT_TRUE(gauge.Set_Progress(-1));  // 3 to 0
  EXPECT_FALSE(gauge.Set_Progress(-5));
  gauge.Set_Progress(100);
  EXPECT_FALSE(gauge.Add_Progress(1));
}

TEST(GaugeValuesTest, PercentIsWholeAndRoundedDown) {
  struct Case {
    int max;
    int progress;
    int percent;
  };
  for (const Case& c : {Case{200, 51, 25}, Case{3, 2, 66}, Case{3, 3, 100}, Case{0, 0, 0},
                        Case{INT_MAX, INT_MAX - 1, 99}}) {
    GaugeValues gauge;
    gauge.Set_Max(c.max);
    gauge.Set_Progress(c.progress);
    EXPECT_EQ(gauge.Percent(), c.percent) << c.progress << " of " << c.max;
  }
}

}  // namespace
}  // namespace tallyhawk::platform
