// The interactor's states, steps and messages, and the interaction
// manager's push, pop and per-frame peek.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenetest.h"

using namespace scenetest;

// An interactor that logs the records its move receives.
struct tstMoveIa : znInteractor {};
// tstMoveIa gets tables of its own here, so replacing the move slot leaves plain znInteractor
// objects, which the Interactor tests use, as they are.
ZN_PLAIN_VT(tstMoveIa, znInteractor);
ZN_PLAIN_CT(tstMoveIa);
ZN_DECLARE_CLASS(tstMoveIa, znInteractor)
ZN_DEFINE_CLASS(tstMoveIa)
static std::vector<float> tstMoves;
// Logs before calling the base, so a record counts as received even in a state where the
// interactor ignores it. The log is shared by all tstMoveIa objects, so a test clears it before
// the part it looks at.
static void tstMove(znInteractor *o, const znPointerRecord *r) {
  tstMoves.push_back(r->p3.x);
  ZN_SUPER(znInteractor, move, o, r);
}
static void install(tstMoveIa_VT *vt, tstMoveIa_CT *) { vt->move = tstMove; }

namespace {

using zntest::SignalRecorder;

// Formats a recorded "currentMessageChanged": the first argument word is a znString pointer, and
// its text is copied out while the signal is being recorded.
std::string text(const SignalRecorder &, const std::vector<uintptr_t> &a) {
  return ZN_CALL(reinterpret_cast<znString *>(a[0]), get);
}

// The records differ in x only, so p3.x tells which one an interactor holds: 1, 2 or 3, and 0 when
// it has taken none.
const znPointerRecord A = record({1, 0, 0}, {1, 0, 0}), B = record({2, 0, 0}, {2, 0, 0}),
                      C = record({3, 0, 0}, {3, 0, 0});

// A bare interactor without scene or manager: the tests call its operations directly, and nothing
// removes or restarts it behind their back.
class Interactor : public testing::Test {
 protected:
  znInteractor *ia = znInteractor_ctor(nullptr, 1);
  SignalRecorder rec;
  Interactor() {
    rec.name(ia, "ia");
    rec.listen(ia, "currentMessageChanged", 1, text);
  }
  // The destructor body runs before the members go, so rec still exists while ia is released.
  ~Interactor() override { zn::unRef(ia); }
  void messages(std::initializer_list<const char *> ms) {
    for (const char *m : ms) ZN_CALL(ia, addStepMessage, zntest::Text(m));
  }
  std::string message() { return ZN_CALL(ZN_CALL(ia, getCurrentMessage), get); }
};

TEST_F(Interactor, NewInteractor) {
  EXPECT_EQ(ZN_CALL(ia, getState), ZN_IA_IDLE);
  EXPECT_EQ(ZN_CALL(ia, getNumSteps), 0);
  EXPECT_EQ(ZN_CALL(ia, isPersistent), 0);
  EXPECT_EQ(ZN_CALL(ia, isContinuos), 0);
  EXPECT_EQ(ZN_CALL(ia, getInputProjection), 0);
  EXPECT_EQ(message(), "");
  EXPECT_EQ(ia->scman, nullptr);
}

// One step with the messages "a" and "b": the end's announcement carries
// "b", and the step is back at 0 afterwards.
TEST_F(Interactor, OneStepRun) {
  // One step takes two messages, one for step 0 and one for the announcement at the end; a third
  // would assert.
  ZN_CALL(ia, setNumSteps, 1);
  messages({"a", "b"});
  ZN_CALL(ia, start);
  EXPECT_EQ(message(), "a");
  EXPECT_EQ(ZN_CALL(ia, getState), ZN_IA_STARTED);
  ZN_CALL(ia, move, &A);  // started: the record is kept
  EXPECT_EQ(ZN_CALL(ia, getCurrentPos).p3.x, 0.0f);
  ZN_CALL(ia, click, &A);
  EXPECT_EQ(ZN_CALL(ia, getState), ZN_IA_IN_PROGRESS);
  EXPECT_EQ(message(), "a");
  ZN_CALL(ia, move, &B);  // in progress: taken, and the drag noted
  EXPECT_EQ(ZN_CALL(ia, getCurrentPos).p3.x, 2.0f);
  EXPECT_EQ(ia->moved, 1);
  EXPECT_EQ(ia->startRecord.p3.x, 1.0f);
  // The only step is done: the step becomes 1, "b" is announced, the state becomes ended and the
  // step returns to 0. That is why message() reads "a" again below although "b" was announced
  // last.
  ZN_CALL(ia, release, &C);
  EXPECT_EQ(ZN_CALL(ia, getState), ZN_IA_ENDED);
  EXPECT_EQ(ZN_CALL(ia, getCurrentStep), 0);
  EXPECT_EQ(ZN_CALL(ia, getCurrentPos).p3.x, 3.0f);
  EXPECT_EQ(message(), "a");
  // One line each for start, click and release; the two moves announce nothing.
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"ia.currentMessageChanged a", "ia.currentMessageChanged a",
                                                   "ia.currentMessageChanged b"}));
}

// Each row: a setup, the operations, then state, step, button and the
// current record's marker, and the number of announcements.
struct Row {
  const char *name;
  int32_t steps, persistent;
  std::function<void(znInteractor *)> run;
  // Expected afterwards. The button is 1 from a click until a release, cancel, goBack or reset;
  // close leaves it at 1.
  int32_t state, step, button;
  float current;
  size_t announced;
};

// Rows that begin with click or release show that start is not required first.
TEST_F(Interactor, StateTable) {
  const Row rows[] = {
      {"release without click counts", 2, 0, [](znInteractor *i) { ZN_CALL(i, release, &A); },
       ZN_IA_IDLE, 1, 0, 1, 1},
      {"zero steps end on click", 0, 0, [](znInteractor *i) { ZN_CALL(i, start); ZN_CALL(i, click, &A); },
       ZN_IA_ENDED, 0, 1, 1, 3},
      {"second click in progress", 2, 0,
       [](znInteractor *i) { ZN_CALL(i, start); ZN_CALL(i, click, &A); ZN_CALL(i, release, &B); ZN_CALL(i, click, &C); },
       ZN_IA_IN_PROGRESS, 1, 1, 3, 4},
      {"cancel", 1, 0, [](znInteractor *i) { ZN_CALL(i, start); ZN_CALL(i, cancel); }, ZN_IA_CANCELLED, 0, 0, 0, 2},
      {"cancel persistent", 1, 1, [](znInteractor *i) { ZN_CALL(i, start); ZN_CALL(i, click, &A); ZN_CALL(i, cancel); },
       ZN_IA_IDLE, 0, 0, 1, 3},
      {"close", 1, 0, [](znInteractor *i) { ZN_CALL(i, click, &A); ZN_CALL(i, close); }, ZN_IA_CLOSED, 0, 1, 1, 2},
      {"moves after the end are kept out", 1, 0,
       [](znInteractor *i) { ZN_CALL(i, click, &A); ZN_CALL(i, release, &B); ZN_CALL(i, move, &C); },
       ZN_IA_ENDED, 0, 0, 2, 2},
      {"goBack at step 0", 1, 0,
       [](znInteractor *i) { ZN_CALL(i, start); ZN_CALL(i, click, &A); ZN_CALL(i, move, &B); ZN_CALL(i, goBack); },
       ZN_IA_IDLE, 0, 0, 1, 3},
      {"goBack one step", 3, 0,
       [](znInteractor *i) {
         // The two releases bring the step to 1 and then 2 of 3, and goBack takes it to 1 again.
         // The current record is then the one of the first click (1), not C.
         ZN_CALL(i, start); ZN_CALL(i, click, &A); ZN_CALL(i, release, &B); ZN_CALL(i, click, &C);
         ZN_CALL(i, release, &C); ZN_CALL(i, goBack);
       },
       ZN_IA_IN_PROGRESS, 1, 0, 1, 6},
      {"reset", 1, 0, [](znInteractor *i) { ZN_CALL(i, click, &A); ZN_CALL(i, reset); }, ZN_IA_IDLE, 0, 0, 1, 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // A new interactor and recorder for each row, so no state or announcement count carries over.
    znInteractor *i = znInteractor_ctor(nullptr, 1);
    SignalRecorder r;
    r.listen(i, "currentMessageChanged", 1);
    ZN_CALL(i, setNumSteps, row.steps);
    ZN_CALL(i, setPersistent, row.persistent);
    row.run(i);
    EXPECT_EQ(ZN_CALL(i, getState), row.state);
    EXPECT_EQ(ZN_CALL(i, getCurrentStep), row.step);
    EXPECT_EQ(i->buttonDown, row.button);
    EXPECT_EQ(ZN_CALL(i, getCurrentPos).p3.x, row.current);
    // start, click, release, cancel, close and goBack announce once each, move and reset not at
    // all. With zero steps the click also ends the run and announces twice, hence 3 in that row.
    EXPECT_EQ(r.log().size(), row.announced);
    zn::unRef(i);
  }
}

// Releases count as steps without a click, so two of them run through both steps.
TEST_F(Interactor, MessagesFollowTheStepAndStopAtTheLast) {
  ZN_CALL(ia, setNumSteps, 2);
  messages({"one", "two"});
  ZN_CALL(ia, release, &A);
  EXPECT_EQ(message(), "two");
  ZN_CALL(ia, release, &A);  // the end: step 0 again
  EXPECT_EQ(message(), "one");
  // Written directly because a finished run is already back at step 0. Two messages have the
  // indices 0 and 1, so step 2 has to fall back to index 1.
  ia->currentStep = 2;  // past the messages: the last one
  EXPECT_EQ(message(), "two");
}

using InteractorDeath = Interactor;
// The alias gives the death test a suite name of its own with the same fixture.
TEST_F(InteractorDeath, OneMessageTooMany) {
  ZN_CALL(ia, setNumSteps, 1);
  messages({"a", "b"});
  // The failing call runs in a child process, so ia in this process keeps its two messages.
  EXPECT_DEATH(messages({"c"}), "zn_assert: ");
}

// The interaction manager.
class IaManager : public SceneTest {
 protected:
  SignalRecorder rec;
  // The base SetUp has to come first: iam is its object, and the recorder needs it to listen.
  void SetUp() override {
    SceneTest::SetUp();
    rec.name(iam, "iam");
    rec.listen(iam, "interactorStarted", 0);
    rec.listen(iam, "interactorFinished", 0);
  }
  // The manager takes over the reference from the constructor, so tests do not release the result.
  // Once the interactor has left the manager the pointer may only be compared, not followed.
  znInteractor *push(int32_t persistent = 0, int32_t continuous = 0) {
    znInteractor *i = tstMoveIa_ctor(nullptr, 1);
    ZN_CALL(i, setNumSteps, 1);
    ZN_CALL(i, setPersistent, persistent);
    ZN_CALL(i, setContinuos, continuous);
    ZN_CALL(iam, pushInteractor, i);
    return i;
  }
  // Runs the interactor through one step to its end.
  static void finish(znInteractor *i) {
    // Drives the interactor directly, not through the manager, which therefore learns of the end
    // only at its next peek. The run ends holding C, so x is 3.
    ZN_CALL(i, start);
    ZN_CALL(i, click, &A);
    ZN_CALL(i, move, &B);
    ZN_CALL(i, release, &C);
  }
  int32_t interactiveShapes() { return ZN_CALL(sm->interactiveRoot, getChildCount); }
};

TEST_F(IaManager, PushMakesCurrentWithoutStarting) {
  EXPECT_EQ(iam->shapemanager, sm);
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), nullptr);
  znInteractor *i = push();
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), i);
  EXPECT_EQ(ZN_CALL(i, getState), ZN_IA_IDLE);
  EXPECT_EQ(rec.lines(), std::vector<std::string>{"iam.interactorStarted"});
  for (int k = 0; k < 2; k++) ZN_CALL(iam, peek);  // idle: nothing
  // Set by hand to reach the state without a click; peek must leave a running interactor alone.
  i->state = ZN_IA_IN_PROGRESS;
  ZN_CALL(iam, peek);
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), i);
  EXPECT_EQ(ZN_CALL(i, getState), ZN_IA_IN_PROGRESS);
}

// An ended interactor leaves at the next peek: "interactorFinished" while
// it is still current, the interactive shapes (and their renderers) go,
// and the one below is current again, as it was left.
TEST_F(IaManager, EndedInteractorIsRemoved) {
  znInteractor *below = push();
  // Started so that its state differs from a new one's: still finding it started after top has
  // gone shows that it was not reset.
  ZN_CALL(below, start);
  znInteractor *top = push();
  ZN_CALL(sm->interactiveRoot, addChild, boxShape(0.1f));
  std::vector<znInteractor *> currentAtFinish;
  struct Watch {
    // The slot is a plain function and cannot capture, so it finds the manager through the sender
    // and the result list through a static pointer.
    static void finished(znObject *o) { seen()->push_back(ZN_CALL(static_cast<znIaManager *>(o->sender), getCurInteractor)); }
    static std::vector<znInteractor *> *&seen() { static std::vector<znInteractor *> *s; return s; }
  };
  // Has to be set before the signal can fire, since the slot follows the pointer unchecked.
  Watch::seen() = &currentAtFinish;
  znObject *tap = znObject_ctor(nullptr, 1);
  zn::connect(iam, "interactorFinished", tap, "finished", Watch::finished, 0);
  SignalRecorder dead;
  dead.listen(top, "destroyed", 1);
  finish(top);
  rec.clear();
  ZN_CALL(iam, peek);
  EXPECT_EQ(rec.lines(), std::vector<std::string>{"iam.interactorFinished"});
  EXPECT_EQ(currentAtFinish, std::vector<znInteractor *>{top});
  // The manager held the last reference, so top is destroyed within peek.
  EXPECT_EQ(dead.log().size(), 1u);
  EXPECT_EQ(interactiveShapes(), 0);
  EXPECT_TRUE(renderers(sm).empty());
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), below);
  EXPECT_EQ(ZN_CALL(below, getState), ZN_IA_STARTED);
  // Closing only changes the state; the interactor stays current until the peek that follows.
  ZN_CALL(iam, closeCurrentInteractor);
  ZN_CALL(iam, peek);
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), nullptr);
  // With nothing pushed, these three calls must simply return.
  ZN_CALL(iam, peek);
  ZN_CALL(iam, popInteractor);
  ZN_CALL(iam, cancelCurrentInteractor);
  zn::unRef(tap);
}

// Persistent ones go back to idle; continuous ones start again at once and
// move with the record they ended with.
TEST_F(IaManager, PersistentAndContinuousInteractorsStay) {
  znInteractor *p = push(1, 0);
  finish(p);
  ZN_CALL(iam, peek);
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), p);
  EXPECT_EQ(ZN_CALL(p, getState), ZN_IA_IDLE);
  // A closed persistent interactor survives both peek and popInteractor, and it stays closed until
  // the cancel below.
  ZN_CALL(iam, closeCurrentInteractor);
  ZN_CALL(iam, peek);
  ZN_CALL(iam, popInteractor);
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), p);
  EXPECT_EQ(ZN_CALL(p, getState), ZN_IA_CLOSED);
  ZN_CALL(iam, cancelCurrentInteractor);  // persistent: idle again
  EXPECT_EQ(ZN_CALL(p, getState), ZN_IA_IDLE);

  ZN_CALL(iam, removeAllInteractors);
  znInteractor *c = push(0, 1);
  finish(c);
  // Drops the 2 logged by the move in finish, so that only the move made by peek remains: 3, from
  // the release with C.
  tstMoves.clear();
  ZN_CALL(iam, peek);
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), c);
  EXPECT_EQ(ZN_CALL(c, getState), ZN_IA_STARTED);
  EXPECT_EQ(tstMoves, std::vector<float>{3.0f});
}

// peek by the current interactor's state and flags: whether it stays
// current, its state afterwards, and "interactorFinished" when it leaves.
TEST_F(IaManager, PeekTable) {
  struct Row {
    int32_t state, persistent, continuous;
    bool stays;
    // Read only when the interactor stays; rows where it leaves carry 0 as a filler.
    int32_t after;
  };
  // After an end, continuous wins over persistent: with both set it is started, not idle. After
  // close or cancel only persistent keeps the interactor, and its state is left as it was.
  const Row rows[] = {
      {ZN_IA_IDLE, 0, 0, true, ZN_IA_IDLE},         {ZN_IA_STARTED, 0, 0, true, ZN_IA_STARTED},
      {ZN_IA_IN_PROGRESS, 0, 0, true, ZN_IA_IN_PROGRESS}, {ZN_IA_ENDED, 0, 0, false, 0},
      {ZN_IA_ENDED, 1, 0, true, ZN_IA_IDLE},        {ZN_IA_ENDED, 0, 1, true, ZN_IA_STARTED},
      {ZN_IA_ENDED, 1, 1, true, ZN_IA_STARTED},     {ZN_IA_CLOSED, 0, 0, false, 0},
      {ZN_IA_CLOSED, 1, 0, true, ZN_IA_CLOSED},     {ZN_IA_CLOSED, 0, 1, false, 0},
      {ZN_IA_CANCELLED, 0, 0, false, 0},            {ZN_IA_CANCELLED, 1, 0, true, ZN_IA_CANCELLED},
      {ZN_IA_CANCELLED, 0, 1, false, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(testing::Message() << row.state << " " << row.persistent << row.continuous);
    znInteractor *i = push(row.persistent, row.continuous);
    i->state = row.state;
    rec.clear();
    ZN_CALL(iam, peek);
    // Compares pointers only, since i may already be destroyed.
    EXPECT_EQ(ZN_CALL(iam, getCurInteractor) == i, row.stays);
    EXPECT_EQ(rec.log().size(), row.stays ? 0u : 1u);
    if (row.stays) {
      EXPECT_EQ(ZN_CALL(i, getState), row.after);
    }
    // Also removes persistent interactors, which peek would keep, so each row begins with an empty
    // manager.
    ZN_CALL(iam, removeAllInteractors);
  }
}

TEST_F(IaManager, RemoveAllReleasesSilently) {
  SignalRecorder dead;
  // The first of the three is persistent and must go as well.
  for (int k = 0; k < 3; k++) dead.listen(push(k == 0), "destroyed", 1);
  ZN_CALL(sm->interactiveRoot, addChild, boxShape(0.1f));
  rec.clear();
  ZN_CALL(iam, removeAllInteractors);
  EXPECT_TRUE(rec.log().empty());
  EXPECT_EQ(dead.log().size(), 3u);
  // Unlike an end seen by peek, removing all leaves the interactive shapes in place.
  EXPECT_EQ(interactiveShapes(), 1);
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), nullptr);
  push();  // released with the manager
}

// Uses no fixture, because SceneTest's manager already has a shape manager. The interactor is
// constructed inside the death statement and so exists in the child process only.
TEST(IaManagerDeath, PushNeedsAShapeManager) {
  znIaManager *m = znIaManager_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(m, pushInteractor, znInteractor_ctor(nullptr, 1)),
               "znIaManager::pushInteractor - No shape manager set");
  zn::unRef(m);
}

}  // namespace
