/*
 * Tests TOffersModule, which places an external offer window inside the setup's main form: it
 * hides the page's controls, creates a container window, reparents the offer into it, widens page
 * and form to fit, and on close puts controls, sizes, parent, caption and icon back. FakePage,
 * FakeContainer and World stand in for the page, the container and the window system, recording
 * calls so tests can check what changed and what was restored. Other tests cover the FitOffer
 * geometry and the offers-thread helpers WaitAndForwardShow, RouteCloseRequest and
 * RouteResizeRequest, which act only on a TOfferState.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Stub/Offers.h"

using namespace stub::offers;
using vcl::TRect;
using vcl::TSize;

namespace {

// Distinct handles for the form, the offer, and the offer's parent before it is shown, which must
// be its parent again once the offer closes.
constexpr WindowRef kMainForm = 0x100;
constexpr WindowRef kOffer = 0x700;
constexpr WindowRef kOfferOwnParent = 0x701;
// The three page children; the hidden panel starts invisible and the footer is the one the page
// keeps visible.
constexpr ControlRef kContent = 1, kHiddenPanel = 2, kFooter = 3;

class FakePage : public IOfferPage {
 public:
  TRect Bounds() const override { return bounds; }
  void SetBounds(const TRect& r) override { bounds = r; }
  // Keeps Left and moves Right, so only the width changes.
  void SetWidth(int32_t width) override { bounds.Right = bounds.Left + width; }
  // A depth counter; tests check it is back at 0, meaning each BeginUpdate had its EndUpdate.
  void BeginUpdate() override { ++updateDepth; }
  void EndUpdate() override { --updateDepth; }
  std::vector<ControlRef> Children() const override { return {kContent, kHiddenPanel, kFooter}; }
  // at() throws for a control not in the map, so only the three children may be asked about.
  bool IsVisible(ControlRef c) const override { return visible.at(c); }
  void SetVisible(ControlRef c, bool v) override { visible[c] = v; }
  // The footer is kept visible unless footerMayHide is set.
  bool KeepsVisible(ControlRef c) const override { return c == kFooter && !footerMayHide; }

  // 549 wide, two less than the main form's 551; that 2 comes back whenever the form is widened
  // around the page.
  TRect bounds = TRect::FromSize(1, 35, 549, 266);
  std::map<ControlRef, bool> visible = {{kContent, true}, {kHiddenPanel, false}, {kFooter, true}};
  bool footerMayHide = false;
  int updateDepth = 0;
};

struct World;

class FakeContainer : public IOfferContainer {
 public:
  FakeContainer(World& w, WindowRef window) : world(w), window(window) {}
  ~FakeContainer() override;
  WindowRef Window() const override { return window; }
  void SetBounds(const TRect& r) override { bounds = r; }
  void AlignTop() override { alignedTop = true; }
  void Show() override { shown = true; }
  // Hiding also stops updates, so a hidden container never counts as updating.
  void Hide() override { shown = updating = false; }
  void StartUpdates() override { updating = true; }

  World& world;
  WindowRef window;
  TRect bounds;
  bool alignedTop = false, shown = false, updating = false;
};

struct World : IOffersWindows {
  // Returns nullptr when failContainer is set; otherwise numbers handles from 0x801 upward and
  // starts each container as a child of the main form.
  std::unique_ptr<IOfferContainer> CreateContainer(IOfferPage&) override {
    if (failContainer) return nullptr;
    auto c = std::make_unique<FakeContainer>(*this, 0x800 + ++containersMade);
    container = c.get();
    parents[c->window] = kMainForm;
    return c;
  }
  // operator[] answers 0 for a window never parented.
  WindowRef GetParent(WindowRef w) override { return parents[w]; }
  void SetParent(WindowRef w, WindowRef p) override {
    // A window that is destroyed takes its children with it.
    ASSERT_TRUE(destroyed.count(p) == 0) << "parented to a destroyed window";
    parents[w] = p;
  }
  // Only the offer has a size; every other window reports an empty rect.
  TRect WindowRect(WindowRef w) override { return w == kOffer ? offerRect : TRect{}; }
  // Handle 0 and the main form are never offer windows, and kOffer stops being one once offerAlive
  // is cleared.
  bool IsOfferWindow(WindowRef w) override { return w == kOffer && offerAlive; }
  // Records the show, then runs duringShow while the module is still inside Show, so a test can
  // close the offer mid-show; the return value says whether the offer answered.
  bool SendShow(WindowRef offer, WindowRef container) override {
    shows.push_back({offer, container});
    if (duringShow) duringShow();
    return offerAnswers;
  }
  void PostClosed(WindowRef offer, int32_t result, bool byCallBack) override {
    closed.push_back({offer, result, byCallBack});
  }
  bool MainFormShownNormally() override { return mainVisible; }
  void ShowMainForm() override {
    ++formShows;
    mainVisible = true;
  }
  TRect MainFormWindowRect() override { return mainRect; }
  // Client and window rect have the same size, so the fake form has no frame.
  TRect MainFormClientRect() override { return {0, 0, mainRect.Width(), mainRect.Height()}; }
  // Keeps the top-left corner and only changes the size.
  void ResizeMainForm(TSize s) override { mainRect = TRect::FromSize(mainRect.Left, mainRect.Top, s.cx, s.cy); }
  void RealignMainForm() override { ++realigns; }
  // An empty name means the form's own icon, recorded as "(own)" so tests can tell it from a named
  // one.
  void SetMainFormIcon(std::u16string_view name) override { icon = name.empty() ? u"(own)" : std::u16string(name); }
  void SetMainFormShowCaptionText(bool show) override { showCaptionText = show; }
  void SetMainFormCaption(std::u16string_view text) override { caption = text; }

  TRect mainRect = TRect::FromSize(400, 300, 551, 302);
  bool mainVisible = true;
  TRect offerRect = TRect::FromSize(0, 0, 640, 420);
  std::map<WindowRef, WindowRef> parents = {{kOffer, kOfferOwnParent}};
  std::map<WindowRef, bool> destroyed;
  FakeContainer* container = nullptr;
  int containersMade = 0, formShows = 0, realigns = 0;
  std::vector<std::pair<WindowRef, WindowRef>> shows;
  std::vector<std::tuple<WindowRef, int32_t, bool>> closed;
  std::function<void()> duringShow;
  std::u16string icon = u"MAINICON", caption = u"Gearwise Setup";
  bool showCaptionText = true;
  bool failContainer = false;
  bool offerAlive = true, offerAnswers = true;
};

// Marking the handle destroyed lets SetParent catch reparenting to a dead container, and clearing
// world.container lets tests see the container is gone.
FakeContainer::~FakeContainer() {
  world.destroyed[window] = true;
  if (world.container == this) world.container = nullptr;
}

struct Offers {
  World world;
  FakePage page;
  // Built after world and page, since members are constructed in declaration order.
  TOffersModule module{world, kMainForm};
  // Every show goes through SetOfferRequest first; Show then acts on that request.
  intptr_t ShowOffer() {
    module.SetOfferRequest(kOffer);
    return module.Show(&page);
  }
};

}  // namespace

TEST(Offers, AnOfferIsShownFittedAndClosedAndEverythingComesBackAsItWas) {
  Offers o;
  // A hidden form is shown before the offer goes in and once more at the end, hence two
  // ShowMainForm calls.
  o.world.mainVisible = false;
  const TRect page = o.page.bounds, form = o.world.mainRect;

  ASSERT_EQ(o.ShowOffer(), 1);
  EXPECT_EQ(o.module.State().Value(), osShown);
  EXPECT_FALSE(o.page.visible[kContent]);
  EXPECT_TRUE(o.page.visible[kFooter]);  // the page keeps its footer
  ASSERT_NE(o.world.container, nullptr);
  EXPECT_EQ(o.world.parents[kOffer], o.world.container->window);
  EXPECT_EQ(o.world.shows, (std::vector<std::pair<WindowRef, WindowRef>>{{kOffer, o.world.container->window}}));
  EXPECT_EQ(o.world.container->bounds, TRect::FromSize(0, 0, 640, 420));
  EXPECT_TRUE(o.world.container->alignedTop && o.world.container->shown && o.world.container->updating);
  // The page takes the offer's 640 width; the form grows from 551 to 642, the page width plus the
  // 2 it had around the 549-wide page, and keeps its height of 302.
  EXPECT_EQ(o.page.bounds.Width(), 640);
  EXPECT_EQ(o.world.mainRect, TRect::FromSize(400, 300, 642, 302));
  EXPECT_EQ(o.page.updateDepth, 0);
  EXPECT_EQ(o.world.formShows, 2);  // it was hidden, and once more at the end
  EXPECT_EQ(o.module.UpdateTick(), TOfferTick::otUpdate);

  // Resizes follow the offer's width and never creep in height.
  for (int width : {700, 700, 700, 500}) {
    o.world.offerRect = TRect::FromSize(0, 0, width, 400);
    EXPECT_EQ(o.module.Resize(), 1);
  }
  // Three equal widths left the height at 302, and the last resize narrowed the form to 502, again
  // the offer width plus 2.
  EXPECT_EQ(o.world.mainRect, TRect::FromSize(400, 300, 502, 302));

  // The result 7 and the callback flag are passed on unchanged in the closed notice.
  o.module.CloseOffer(7, true);
  EXPECT_EQ(o.world.closed, (std::vector<std::tuple<WindowRef, int32_t, bool>>{{kOffer, 7, true}}));
  EXPECT_EQ(o.module.State().Value(), osIdle);
  EXPECT_TRUE(o.page.visible[kContent]);
  EXPECT_FALSE(o.page.visible[kHiddenPanel]);  // hidden before the offer, hidden after
  EXPECT_EQ(o.page.bounds, page);
  EXPECT_EQ(o.world.mainRect, form);
  // Closing realigns the form once after restoring it.
  EXPECT_EQ(o.world.realigns, 1);
  EXPECT_EQ(o.world.parents[kOffer], kOfferOwnParent);
  EXPECT_EQ(o.world.container, nullptr);  // destroyed, with its update timer
  EXPECT_EQ(o.page.updateDepth, 0);
  EXPECT_EQ(o.module.UpdateTick(), TOfferTick::otNone);
  // The list of controls disabled for the offer is emptied on close.
  EXPECT_EQ(o.module.Params().PageDisabledControls.size(), 0u);

  // The next offer is shown in the same way.
  EXPECT_EQ(o.ShowOffer(), 1);
  // Each show makes a new container, since the old one was destroyed.
  EXPECT_EQ(o.world.containersMade, 2);
}

TEST(Offers, WithoutAPageOrWithAnOfferShownNothingChanges) {
  Offers o;
  o.module.SetOfferRequest(kOffer);
  // Show without a page returns 0 and builds nothing.
  EXPECT_EQ(o.module.Show(nullptr), 0);
  EXPECT_EQ(o.module.State().Value(), osIdle);
  EXPECT_EQ(o.world.containersMade, 0);

  o.module.CloseOffer(2, false);  // nothing shown: nothing to close
  EXPECT_TRUE(o.world.closed.empty());
  EXPECT_EQ(o.world.realigns, 0);

  ASSERT_EQ(o.ShowOffer(), 1);
  EXPECT_EQ(o.ShowOffer(), kOfferShowBusy);  // the offers thread waits and asks again
  EXPECT_EQ(o.world.containersMade, 1);

  // A request that reaches the form while the module shuts down is not shown.
  o.module.CloseForMainForm();
  o.module.State().RequestShutdown();
  EXPECT_EQ(o.ShowOffer(), 0);
  EXPECT_EQ(o.module.State().Value(), osIdle);
}

TEST(Offers, ARequestWhoseWindowIsNoOfferWindowIsRefused) {
  // No window at all, or one of the setup's own (the main form): nothing is taken apart.
  for (WindowRef window : {WindowRef{0}, kMainForm}) {
    Offers o;
    o.module.SetOfferRequest(window);
    EXPECT_EQ(o.module.Show(&o.page), 0);
    EXPECT_EQ(o.module.State().Value(), osIdle);
    EXPECT_EQ(o.world.containersMade, 0);
    EXPECT_TRUE(o.world.shows.empty());
  }
}

TEST(Offers, WithoutAContainerWindowThePageStaysAsItWas) {
  Offers o;
  o.world.failContainer = true;
  // With no container the page is left alone: no control hidden, no update left open, the offer
  // not reparented, nothing sent to it.
  EXPECT_EQ(o.ShowOffer(), 0);
  EXPECT_EQ(o.module.State().Value(), osIdle);
  EXPECT_TRUE(o.page.visible[kContent]);
  EXPECT_EQ(o.page.updateDepth, 0);
  EXPECT_EQ(o.world.parents[kOffer], kOfferOwnParent);
  EXPECT_TRUE(o.world.shows.empty());
}

TEST(Offers, TheClosingFormClosesTheOfferOnceWithResultTwo) {
  Offers o;
  ASSERT_EQ(o.ShowOffer(), 1);
  o.module.CloseForMainForm();
  o.module.CloseForMainForm();  // a second WM_CLOSE
  // The second call finds nothing shown and posts nothing more.
  EXPECT_EQ(o.world.closed, (std::vector<std::tuple<WindowRef, int32_t, bool>>{{kOffer, 2, false}}));
}

TEST(Offers, AnOfferThatClosesWhileItIsBeingShownLeavesNothingBehind) {
  Offers o;
  // The offer closes itself from inside SendShow; Show must notice, undo everything and return 0,
  // with a single closed notice.
  o.world.duringShow = [&o] { o.module.CloseOffer(1, true); };
  EXPECT_EQ(o.ShowOffer(), 0);
  EXPECT_EQ(o.module.State().Value(), osIdle);
  EXPECT_EQ(o.page.updateDepth, 0);
  EXPECT_TRUE(o.page.visible[kContent]);
  EXPECT_EQ(o.world.parents[kOffer], kOfferOwnParent);
  EXPECT_EQ(o.world.container, nullptr);
  EXPECT_EQ(o.world.closed.size(), 1u);
}

TEST(Offers, AnOfferThatDoesNotAnswerItsShowIsGivenBackAndRefused) {
  Offers o;
  const TRect page = o.page.bounds, form = o.world.mainRect;
  // When SendShow returns false the module undoes the show, posts a close with result 2 and leaves
  // the offer window free for a later request.
  o.world.offerAnswers = false;
  EXPECT_EQ(o.ShowOffer(), 0);
  EXPECT_EQ(o.module.State().Value(), osIdle);
  EXPECT_EQ(o.world.parents[kOffer], kOfferOwnParent);
  EXPECT_EQ(o.world.container, nullptr);
  EXPECT_TRUE(o.page.visible[kContent]);
  EXPECT_EQ(o.page.bounds, page);
  EXPECT_EQ(o.world.mainRect, form);
  EXPECT_EQ(o.page.updateDepth, 0);
  EXPECT_EQ(o.world.closed, (std::vector<std::tuple<WindowRef, int32_t, bool>>{{kOffer, 2, false}}));
  o.world.offerAnswers = true;
  EXPECT_EQ(o.ShowOffer(), 1);  // the window is free for the next offer
}

TEST(Offers, AnOfferWhoseWindowIsGoneIsClosedFromOutside) {
  Offers o;
  const TRect page = o.page.bounds, form = o.world.mainRect;
  ASSERT_EQ(o.ShowOffer(), 1);
  EXPECT_EQ(o.module.UpdateTick(), TOfferTick::otUpdate);
  o.world.offerAlive = false;  // its program ended
  // UpdateTick reports a dead offer window while one is shown; ShownOffer still names it so the
  // caller can pass it to CloseGoneOffer.
  EXPECT_EQ(o.module.UpdateTick(), TOfferTick::otOfferGone);
  EXPECT_EQ(o.module.ShownOffer(), kOffer);
  o.module.CloseGoneOffer(0x999);  // not the offer shown: nothing
  EXPECT_EQ(o.module.State().Value(), osShown);
  o.module.CloseGoneOffer(kOffer);
  EXPECT_EQ(o.module.State().Value(), osIdle);
  EXPECT_EQ(o.module.ShownOffer(), 0u);
  EXPECT_TRUE(o.page.visible[kContent]);
  EXPECT_EQ(o.page.bounds, page);
  EXPECT_EQ(o.world.mainRect, form);
  EXPECT_EQ(o.world.container, nullptr);
  EXPECT_EQ(o.module.UpdateTick(), TOfferTick::otNone);
  o.module.CloseGoneOffer(kOffer);  // a second notice of the same end
  // Only one closed notice in all, from the first gone-close.
  EXPECT_EQ(o.world.closed.size(), 1u);

  // A live offer is never closed this way.
  o.world.offerAlive = true;
  ASSERT_EQ(o.ShowOffer(), 1);
  // CloseGoneOffer checks that the window is really gone, so a live shown offer stays shown.
  o.module.CloseGoneOffer(kOffer);
  EXPECT_EQ(o.module.State().Value(), osShown);
}

TEST(Offers, TheFormsOwnValuesAreSavedAtTheFirstChangeOnly) {
  Offers o;
  // While nothing is shown, changes are not saved and CaptionColor passes its argument through.
  o.module.BeforeCaptionChange(u"not shown: not saved");
  EXPECT_EQ(o.module.CaptionColor(0xFAFAFA), 0xFAFAFA);
  ASSERT_EQ(o.ShowOffer(), 1);
  // While shown with no colour set, CaptionColor returns -1 rather than the default passed in.
  EXPECT_EQ(o.module.CaptionColor(0xFAFAFA), -1);
  o.module.SetMainFormCaptionColor(0x123456);
  o.module.SetMainFormCaptionDecrement(20);
  // Once set, the offer's colour replaces the default.
  EXPECT_EQ(o.module.CaptionColor(0xFAFAFA), 0x123456);
  EXPECT_EQ(o.module.MainFormCaptionDecrement(), 20);
  // The offer changes the caption, the flag and the icon twice each.
  o.module.BeforeCaptionChange(u"Gearwise Setup");
  // Only the first call of each kind saves, so none of these second values is restored.
  o.module.BeforeCaptionChange(u"Offer caption 1");
  o.module.BeforeShowCaptionTextChange(true);
  o.module.BeforeShowCaptionTextChange(false);
  o.module.BeforeIconChange(u"MAINICON");
  o.module.BeforeIconChange(u"");
  // The world now holds what the offer left behind.
  o.world.caption = u"Offer caption 2";
  o.world.showCaptionText = false;
  o.world.icon = u"(offer picture)";

  o.module.CloseOffer(1, true);
  EXPECT_EQ(o.world.caption, u"Gearwise Setup");
  EXPECT_TRUE(o.world.showCaptionText);
  EXPECT_EQ(o.world.icon, u"MAINICON");
  // After close, every saved and offer value is back at its unset default.
  const TStubOfferParams& reset = o.module.StubParams();
  EXPECT_EQ(std::make_tuple(reset.MainFormCaptionDecrement(), reset.MainFormIcon(), reset.MainFormCaptionColor(),
                            reset.MainFormShowCaptionText(), reset.MainFormCaptionText()),
            std::make_tuple(0, std::u16string(), -1, -1, std::u16string()));
}

TEST(Offers, AnOfferThatChangedNothingGetsTheFormsOwnIconAndNothingElse) {
  Offers o;
  ASSERT_EQ(o.ShowOffer(), 1);
  o.world.caption = u"untouched";
  o.world.showCaptionText = false;
  o.module.CloseOffer(1, true);
  // With nothing saved the module still sets the form's own icon (an empty name) but leaves
  // caption and flag as the offer left them.
  EXPECT_EQ(o.world.icon, u"(own)");
  EXPECT_EQ(o.world.caption, u"untouched");
  EXPECT_FALSE(o.world.showCaptionText);
}

TEST(OffersFit, TheFormIsWidenedAroundThePageAndKeepsItsHeight) {
  // Arguments: the form's window rect, its client rect, the offer's rect and a border of 1. Window
  // and client are both 551 wide, so there is no frame and the form must grow to 642, the offer's
  // 640 plus 2, keeping height 302; the container is the offer's size at 0,0.
  const TOfferFit borderless = FitOffer(TRect::FromSize(10, 10, 551, 302), {0, 0, 551, 302}, {5, 5, 645, 425}, 1);
  EXPECT_EQ(borderless.container, TRect::FromSize(0, 0, 640, 420));
  EXPECT_EQ(borderless.pageWidth, 640);
  EXPECT_EQ(borderless.mainFormSize, (TSize{642, 302}));
  // A window frame wider than the theme's border already leaves room.
  EXPECT_FALSE(FitOffer(TRect::FromSize(0, 0, 561, 312), {0, 0, 551, 302}, {0, 0, 640, 420}, 1).mainFormSize);
}

TEST(OffersThread, AShowRequestWaitsForTheShownOfferAnsweringMessagesMeanwhile) {
  Offers o;
  ASSERT_EQ(o.ShowOffer(), 1);
  int waits = 0, forwards = 0;
  // While the offer is shown each wait lasts kOfferShowPollMs; the close in the third wait frees
  // the window, and only then is the show forwarded, once, with its result returned.
  const intptr_t result = WaitAndForwardShow(
      o.module.State(),
      [&](uint32_t ms) {
        EXPECT_EQ(ms, kOfferShowPollMs);
        // The shown offer's close request is answered inside the wait.
        if (++waits == 3) o.module.CloseOffer(1, true);
      },
      [&] {
        ++forwards;
        return o.ShowOffer();
      });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(forwards, 1);
}

TEST(OffersThread, AShowRequestThatFindsTheWindowTakenWaitsAgainAndShutdownEndsIt) {
  TOfferState state;
  int waits = 0;
  std::vector<intptr_t> answers = {kOfferShowBusy, 1};
  size_t forwards = 0;
  // Idle from the start, so the first forward runs at once; its busy answer causes one wait and a
  // second forward, which returns 1.
  EXPECT_EQ(WaitAndForwardShow(state, [&](uint32_t) { ++waits; }, [&] { return answers[forwards++]; }), 1);
  EXPECT_EQ(waits, 1);

  // Now an offer counts as shown, and a shutdown during the second wait ends the loop with 0
  // without forwarding.
  ASSERT_TRUE(state.BeginShow());
  waits = 0;
  const intptr_t result = WaitAndForwardShow(
      state,
      [&](uint32_t) {
        if (++waits == 2) state.RequestShutdown();
      },
      [] { return intptr_t{1}; });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(waits, 2);
}

TEST(OffersThread, CloseAndResizeRequestsPassOnlyWhileAnOfferIsShown) {
  TOfferState state;
  // Idle: neither request is passed on.
  EXPECT_FALSE(RouteCloseRequest(state).forward);
  EXPECT_FALSE(RouteResizeRequest(state).forward);
  state.BeginShow();
  EXPECT_TRUE(RouteCloseRequest(state).forward);
  // A forwarded close is followed by a pause of kOfferClosePauseMs, a resize by none.
  EXPECT_EQ(RouteCloseRequest(state).pauseAfterMs, kOfferClosePauseMs);
  EXPECT_TRUE(RouteResizeRequest(state).forward);
  EXPECT_EQ(RouteResizeRequest(state).pauseAfterMs, 0u);
  // While closing, a further close or resize is not forwarded; EndClose returns to idle.
  state.BeginClose();
  EXPECT_FALSE(RouteCloseRequest(state).forward);
  state.EndClose();
  EXPECT_EQ(state.Value(), osIdle);
}
