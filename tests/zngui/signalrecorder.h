// A signal recorder: connects to any signals of any objects and logs each
// emission as (sender, signal, arguments), so tests compare whole sequences.
// Each connection has a receiver of its own (a plain znObject), which tells
// the recorder which signal ran; the sender is the receiver's sender.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "zncore/znobject.h"

namespace zntest {

class SignalRecorder;

struct Emission {
  const void *sender;
  std::string signal;
  std::vector<uintptr_t> args;
  std::string note;  // what the connection's describer made of the arguments
};

// Turns an emission's arguments into a note, at emission time (events are
// gone by the time a test reads the log).
using Describer = std::function<std::string(const SignalRecorder &, const std::vector<uintptr_t> &)>;

class SignalRecorder {
 public:
  SignalRecorder() = default;
  SignalRecorder(const SignalRecorder &) = delete;
  SignalRecorder &operator=(const SignalRecorder &) = delete;
  ~SignalRecorder() {
    for (znObject *tap : taps_) {
      registry().erase(tap);
      zn::unRef(tap);
    }
  }

  // Records sender's signal, which carries nparams arguments.
  void listen(znObject *sender, const char *signal, int nparams, Describer describe = {}) {
    znObject *tap = znObject_ctor(nullptr, 1);
    taps_.push_back(tap);
    registry()[tap] = Tap{this, signal, std::move(describe)};
    static const znSlotFunc fns[] = {
        reinterpret_cast<znSlotFunc>(&slot0), reinterpret_cast<znSlotFunc>(&slot1),
        reinterpret_cast<znSlotFunc>(&slot2), reinterpret_cast<znSlotFunc>(&slot3),
        reinterpret_cast<znSlotFunc>(&slot4)};
    zn::vt(sender)->connect(sender->__class__, sender, signal, tap, "record", fns[nparams],
                            (uint8_t)nparams);
  }

  // Names an object in the lines (default: its address).
  void name(const void *object, const std::string &label) { labels_[object] = label; }
  std::string label(const void *object) const {
    if (!object) return "none";
    auto it = labels_.find(object);
    if (it != labels_.end()) return it->second;
    char buf[32];
    snprintf(buf, sizeof buf, "%p", object);
    return buf;
  }

  const std::vector<Emission> &log() const { return log_; }
  void clear() { log_.clear(); }

  // "sender.signal" or "sender.signal note", one line per emission.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const Emission &e : log_)
      out.push_back(label(e.sender) + "." + e.signal + (e.note.empty() ? "" : " " + e.note));
    return out;
  }

 private:
  struct Tap {
    SignalRecorder *owner;
    std::string signal;
    Describer describe;
  };
  static std::map<znObject *, Tap> &registry() {
    static std::map<znObject *, Tap> r;
    return r;
  }
  static void record(znObject *tap, std::vector<uintptr_t> args) {
    auto it = registry().find(tap);
    if (it == registry().end()) return;
    Tap &t = it->second;
    Emission e{tap->sender, t.signal, args, ""};
    if (t.describe) e.note = t.describe(*t.owner, args);
    t.owner->log_.push_back(std::move(e));
  }
  static void slot0(znObject *r) { record(r, {}); }
  static void slot1(znObject *r, uintptr_t a) { record(r, {a}); }
  static void slot2(znObject *r, uintptr_t a, uintptr_t b) { record(r, {a, b}); }
  static void slot3(znObject *r, uintptr_t a, uintptr_t b, uintptr_t c) { record(r, {a, b, c}); }
  static void slot4(znObject *r, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) {
    record(r, {a, b, c, d});
  }

  std::vector<znObject *> taps_;
  std::vector<Emission> log_;
  std::map<const void *, std::string> labels_;
};

// A describer that names the arguments that are objects the recorder knows.
inline std::string namesOf(const SignalRecorder &r, const std::vector<uintptr_t> &args) {
  std::string s;
  for (uintptr_t a : args) s += (s.empty() ? "" : " ") + r.label(reinterpret_cast<void *>(a));
  return s;
}

}  // namespace zntest
