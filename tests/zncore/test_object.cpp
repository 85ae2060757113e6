// znObject: names, ids, connections and the emission protocol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zncore/zncore.h"
#include "zntest.h"

namespace {

// What the slots saw.
struct Call {
  znObject *receiver;
  znObject *sender;
  // Holds as many words as the recording slot declares, which can be fewer than the signal passes.
  std::vector<intptr_t> args;
};
// Filled in call order by the slots below, so index 0 is the slot that ran first. A test that
// emits in phases clears it between them.
std::vector<Call> calls;

// The sender is read inside the slot because it is null again once the emission has returned.
void slot0(znObject *r) { calls.push_back({r, ZN_CALL(r, getSender), {}}); }
void slot1(znObject *r, intptr_t a) { calls.push_back({r, ZN_CALL(r, getSender), {a}}); }
void slot2(znObject *r, intptr_t a, intptr_t b) {
  calls.push_back({r, ZN_CALL(r, getSender), {a, b}});
}
// Takes the same words as slot2 but records them negated, so the values alone tell which of two
// slots ran.
void slot2b(znObject *r, intptr_t a, intptr_t b) {
  calls.push_back({r, ZN_CALL(r, getSender), {-a, -b}});
}
// Kept apart from calls, whose integer words could not hold a fraction such as 0.5.
double lastDouble = 0;
void slotDouble(znObject *, double d) { lastDouble = d; }

struct Objects : testing::Test {
  // The vector is global and outlives the fixture; leftovers from an earlier test would shift the
  // indexes checked.
  void SetUp() override { calls.clear(); }
  // Null memory makes the constructor allocate, and the 1 makes it run create. The object starts
  // with a count of 1, which the test has to drop with unRef.
  znObject *make() { return znObject_ctor(nullptr, 1); }
};

}  // namespace

TEST_F(Objects, DefaultNamesShareOneCounterAcrossClasses) {
  znObject *a = make();
  znRoot *b = znRoot_ctor(nullptr, 1);
  int na = -1, nb = -1;
  ASSERT_EQ(sscanf(a->name, "znObject_%d", &na), 1) << a->name;
  ASSERT_EQ(sscanf(b->name, "znRoot_%d", &nb), 1) << b->name;
  // Two constructions in a row draw consecutive numbers, for example znObject_7 and znRoot_8.
  // Constructing another named object between them would break this equality.
  EXPECT_EQ(nb, na + 1);
  EXPECT_NE(a->uid, b->uid);
  std::string longName(100, 'n');
  ZN_CALL(a, setName, longName.c_str());
  // Of the 100 characters 79 are kept; the other 21 are cut.
  EXPECT_EQ(std::string(ZN_CALL(a, getName)), longName.substr(0, 79));
  ZN_CALL(a, setName, "x");
  // Byte 0 is 'x' and byte 1 its terminator. From there on, the remains of the long name must have
  // been zeroed, not merely hidden behind the terminator.
  for (size_t i = 2; i < sizeof a->name; i++) ASSERT_EQ(a->name[i], 0) << "stale byte at " << i;
  zn::unRef(a);
  zn::unRef(b);
}

TEST_F(Objects, ArgumentsAreCutOrPaddedToTheSignalsCount) {
  znObject *s = make(), *r = make();
  EXPECT_EQ(zn::connect(s, "changed", r, "slot2", slot2, 2), 1);
  zn::emit(s, "changed", 7);
  // Three values on a signal of two words: the 3 is dropped. The emission before it had one value,
  // and its missing second word arrives as 0.
  zn::emit(s, "changed", 1, 2, 3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, (std::vector<intptr_t>{7, 0}));
  EXPECT_EQ(calls[1].args, (std::vector<intptr_t>{1, 2}));
  EXPECT_EQ(calls[0].sender, s);
  EXPECT_EQ(ZN_CALL(r, getSender), nullptr);
  // The first count wins.
  EXPECT_EQ(zn::connect(s, "changed", r, "slot1", slot1, 1), 1);
  calls.clear();
  // The array form takes its word count explicitly. The signal's own count of two still decides,
  // so 7 does not arrive.
  uintptr_t raw[] = {5, 6, 7};
  znObject_emit(s, "changed", 3, raw);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args.size(), 1u);  // slot1 (newest first), called with two words
  EXPECT_EQ(calls[1].args, (std::vector<intptr_t>{5, 6}));
  zn::unRef(s);
  zn::unRef(r);
}

TEST_F(Objects, ReceiversInAscendingAddressNewestSlotFirst) {
  znObject *s = make(), *a = make(), *b = make();
  // Receivers run in address order, and the order of allocation does not say which address is
  // lower, so the two are sorted first.
  znObject *lo = a < b ? a : b, *hi = a < b ? b : a;
  // The higher receiver is connected first on purpose: if receivers ran in connection order,
  // calls[0] would belong to hi.
  zn::connect(s, "go", hi, "h", slot1, 1);
  zn::connect(s, "go", lo, "l", slot1, 1);
  EXPECT_EQ(zn::connect(s, "go", lo, "l", slot1, 1), 0);  // once per receiver and function
  // The signal carries one word, so only the first of slot2b's two is checked: 3 is recorded as
  // -3.
  zn::connect(s, "go", lo, "l2", slot2b, 1);
  zn::emit(s, "go", 3);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].receiver, lo);
  EXPECT_EQ(calls[0].args[0], -3);  // the newer slot of lo
  EXPECT_EQ(calls[1].receiver, lo);
  EXPECT_EQ(calls[2].receiver, hi);
  EXPECT_EQ(zn::connectionExist(s, "go", lo, slot1), 1);
  // The function must match as well as the receiver: lo is connected to "go", but not through
  // slot0.
  EXPECT_EQ(zn::connectionExist(s, "go", lo, slot0), 0);
  EXPECT_EQ(zn::connectionExist(s, "gone", lo, slot1), 0);
  for (znObject *o : {s, a, b}) zn::unRef(o);
}

TEST_F(Objects, NothingHappensForUnknownDisabledOrOverfullSignals) {
  znObject *s = make(), *r = make();
  zn::emit(s, "never", 1);
  zn::connect(s, "sig", r, "slot", slot0, 0);
  // For a name that already exists addSignal hands back the existing signal, so it also serves as
  // a lookup. The count stays at the 0 given by connect, and the 3 is ignored.
  znSignal *sig = zn::vt(s)->addSignal(s->__class__, s, "sig", 3);
  EXPECT_EQ(sig->nparams, 0);
  // Disabling leaves the connection in place; resetting the flag is enough for the next emission
  // to reach r, without a new connect.
  sig->disabled = 1;
  zn::emit(s, "sig");
  EXPECT_TRUE(calls.empty());
  sig->disabled = 0;
  zn::emit(s, "sig");
  EXPECT_EQ(calls.size(), 1u);
  zn::unRef(s);
  zn::unRef(r);
}

TEST_F(Objects, FloatArgumentsTravelAsDoubles) {
  znObject *s = make(), *r = make();
  zn::connect(s, "value", r, "d", slotDouble, 1);
  zn::emit(s, "value", 0.5f);
  // Exact comparison is sound here because 0.5 has the same value as a float and as a double.
  EXPECT_EQ(lastDouble, 0.5);
  zn::unRef(s);
  zn::unRef(r);
}

namespace {
znObject *innerEmitter = nullptr;
// Starts as a non-null marker. The test expects null, so a null start would pass even if nested
// did not run.
znObject *senderSeenAfterInner = (znObject *)1;
// Emits while r is still inside the outer call, then reads what the inner emission left as r's
// sender.
void nested(znObject *r) {
  zn::emit(innerEmitter, "inner");
  senderSeenAfterInner = ZN_CALL(r, getSender);
}
}  // namespace

TEST_F(Objects, SenderIsClearedNotRestored) {
  znObject *outer = make(), *r = make();
  innerEmitter = make();
  zn::connect(outer, "outer", r, "nested", nested, 0);
  zn::connect(innerEmitter, "inner", r, "slot0", slot0, 0);
  zn::emit(outer, "outer");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].sender, innerEmitter);
  // The inner emission ends by setting r's sender to null, although outer's call is still running.
  // A slot that needs its sender after emitting must read it beforehand.
  EXPECT_EQ(senderSeenAfterInner, nullptr);
  for (znObject *o : {outer, r, innerEmitter}) zn::unRef(o);
}

TEST_F(Objects, DestroyingEitherSideDropsTheConnection) {
  znObject *s = make(), *r1 = make(), *r2 = make();
  zn::connect(s, "a", r1, "x", slot0, 0);
  // A second signal to the same receiver: destroying r1 must remove it from both "a" and "b".
  zn::connect(s, "b", r1, "y", slot1, 1);
  zn::connect(s, "a", r2, "x", slot0, 0);
  zn::unRef(r1);
  zn::emit(s, "a");
  zn::emit(s, "b", 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].receiver, r2);
  // The sender goes: r2's "destroyed" signal no longer holds s.
  znSignal *d = zn::vt(r2)->addSignal(r2->__class__, r2, "destroyed", 1);
  // This one entry is the link back to s that connect added to the receiver.
  EXPECT_EQ(ZN_CALL(static_cast<znContainer *>(d->slotmap), getSize), 1);
  zn::unRef(s);
  EXPECT_EQ(ZN_CALL(static_cast<znContainer *>(d->slotmap), getSize), 0);
  zn::unRef(r2);
}

TEST_F(Objects, SelfConnectionAddsNoLinks) {
  znObject *s = make();
  // With emitter and receiver the same object, connect makes no entry in "destroyed"; two distinct
  // objects give one, as the test above counts.
  zn::connect(s, "self", s, "slot0", slot0, 0);
  znSignal *d = zn::vt(s)->addSignal(s->__class__, s, "destroyed", 1);
  EXPECT_EQ(ZN_CALL(static_cast<znContainer *>(d->slotmap), getSize), 0);
  testing::internal::CaptureStdout();
  // Called by hand, the slot prints its message and returns. The object stays usable, and the
  // unRef below still ends it.
  ZN_CALL(s, destroyed, s);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ZN_DEBUG: znObject::destroyed - Calling destroyed for self, ignoring\n");
  zn::unRef(s);
}

namespace {
znObject *victim = nullptr;
void destroyVictim(znObject *) {
  if (victim) zn::unRef(victim);
  // Cleared so that a second call does not release the same object again.
  victim = nullptr;
}
}  // namespace

TEST_F(Objects, ASlotMayDestroyAnotherReceiverOfTheSameSignal) {
  znObject *s = make(), *a = make(), *b = make();
  znObject *lo = a < b ? a : b, *hi = a < b ? b : a;
  // The killer sits on the lower address because that receiver runs first, while hi is still
  // waiting for its turn.
  zn::connect(s, "go", lo, "kill", destroyVictim, 0);
  zn::connect(s, "go", hi, "slot0", slot0, 0);
  victim = hi;
  zn::emit(s, "go");
  EXPECT_TRUE(calls.empty());  // hi was dropped before its turn
  zn::unRef(s);
  // hi is not released here, since the slot has already done so.
  zn::unRef(lo);
}

TEST_F(Objects, CloneHasNoConnectionsAndKeepsNameAndId) {
  znObject *s = make(), *r = make();
  zn::connect(s, "go", r, "slot0", slot0, 0);
  ZN_CALL(s, setName, "original");
  znObject *c = zn::duplicate(s);
  EXPECT_STREQ(c->name, "original");
  EXPECT_EQ(c->uid, s->uid);
  // With a shared map the emission on the clone would reach r.
  EXPECT_NE(c->signalmap, s->signalmap);
  zn::emit(c, "go");
  EXPECT_TRUE(calls.empty());
  for (znObject *o : {c, s, r}) zn::unRef(o);
}

TEST_F(Objects, PrintConnections) {
  znObject *s = make(), *r = make();
  zn::connect(s, "go", r, "mySlot", slot0, 0);
  zn::vt(s)->printConnections(s->__class__, s, "connections.txt");
  std::string text = zntest::readFile("connections.txt");
  char expect[512];
  // The "destroyed" section is there although the test connects only "go", because connect links
  // the two objects' lifetimes. Addresses are cut to 32 bits as in the printed text:
  // 0x7f0012345678 becomes 0x12345678.
  snprintf(expect, sizeof expect,
           "# Connections for class 'znObject'\n- Slots for signal 'destroyed'\n\tSlot 'destroyed' - "
           "Receiver: 0x%x (Class: znObject)\n- Slots for signal 'go'\n\tSlot 'mySlot' - Receiver: "
           "0x%x (Class: znObject)\n",
           (unsigned)(uintptr_t)r, (unsigned)(uintptr_t)r);
  EXPECT_EQ(text, expect);
  zn::unRef(s);
  zn::unRef(r);
}

TEST_F(Objects, StreamLevelRoundTrips) {
  znObject *o = make();
  ZN_CALL(o, setName, "streamed");
  ZN_CALL(o, setUid, 1234u);
  for (int text = 0; text < 2; text++) {
    znFile *f = text ? znTextFile_ctor(nullptr, 1) : znFile_ctor(nullptr, 1);
    // Both passes use one path; the "w" mode empties it, so the text pass cannot read bytes left
    // by the binary one.
    ASSERT_TRUE(ZN_CALL(f, open, "obj.bin", "w+b"));
    ASSERT_TRUE(zn::ops<znBaseClass>()->writeObject(nullptr, o, f));
    // The same open file is read back, so it has to be rewound from the end of what was written.
    ZN_CALL(f, goToBegin);
    auto *back = static_cast<znObject *>(zn::ops<znBaseClass>()->readObject(nullptr, f));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->name, "streamed");
    EXPECT_EQ(back->uid, 1234u);
    zn::unRef(back);
    zn::unRef(f);
  }
  zn::unRef(o);
}

TEST(ObjectsDeath, ConnectChecks) {
  znObject *s = znObject_ctor(nullptr, 1);
  EXPECT_DEATH(zn::vt(s)->connect(s->__class__, s, "x", s, "none", nullptr, 0),
               "zn_assert: znObject::connect - Invalid slot address");
  // The count is refused at connect time, whatever the slot function declares; slot0 takes no
  // words at all.
  EXPECT_DEATH(zn::connect(s, "x", s, "five", slot0, 5),
               "zn_assert: Maximum numbers of arguments exceeded");
  // The failing calls ran in child processes, so s is intact here and still needs its release.
  zn::unRef(s);
}

namespace {
void destroySelf(znObject *r) { zn::unRef(r); }
znObject *doomedEmitter = nullptr;
void destroyEmitter(znObject *) {
  zn::unRef(doomedEmitter);
  doomedEmitter = nullptr;
}
}  // namespace

TEST_F(Objects, ASlotMayDestroyItsOwnReceiverOrTheEmitter) {
  // Own receiver: its remaining slots are skipped and its sender is not
  // touched after the call (the sanitizer build checks the memory).
  znObject *s = make(), *a = make(), *b = make();
  znObject *lo = a < b ? a : b, *hi = a < b ? b : a;
  zn::connect(s, "go", lo, "slot0", slot0, 0);
  zn::connect(s, "go", lo, "suicide", destroySelf, 0);  // newer: runs first
  zn::connect(s, "go", hi, "slot0", slot0, 0);
  zn::emit(s, "go");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].receiver, hi);

  // The emitter: the walk stops.
  calls.clear();
  doomedEmitter = make();
  znObject *c = make(), *d = make();
  znObject *first = c < d ? c : d, *second = c < d ? d : c;
  // The killer is on the lower receiver, so second has not run yet when the emitter disappears.
  zn::connect(doomedEmitter, "go", first, "kill", destroyEmitter, 0);
  zn::connect(doomedEmitter, "go", second, "slot0", slot0, 0);
  zn::emit(doomedEmitter, "go");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(doomedEmitter, nullptr);
  // lo and doomedEmitter are missing from this list because the slots released them.
  for (znObject *o : {s, hi, c, d}) zn::unRef(o);
}
