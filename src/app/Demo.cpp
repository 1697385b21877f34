#include "app/Demo.h"

#include <ostream>

namespace fo::app {
namespace {

constexpr const char* kDemo = R"(# The engine's test scene, played for a few seconds.
load EngineTest
print "Loaded the test scene; the probe counts frames, fire presses and its own timed steps."
frames 30
print Probe.updates
print "Holding Fire for half a second and pushing the move stick forward."
hold Fire
axis "Joystick Move Y" 0.625
seconds 0.5
release Fire
frames 1
print Probe.fireFrames
print Probe.moveY
print "Starting the one-second counter and a deferred ping in 1.5 s."
call Probe.StartCount
call Probe.PingLater 1.5
seconds 3.1
print Probe.ticks
print Probe.counter
print "Freezing time: scaled waits stop, the frame goes on."
call Probe.Freeze
seconds 2
print Probe.ticks
call Probe.Unfreeze
print "Copying a crate from its template; the copy gets its own place."
call Probe.Spawn
frames 1
print Probe.crates.count
print "Saving the ping count, reading it back and removing it: the player's save keeps only the game's keys."
call Probe.SaveCounter
store flush
print store int probe.counter
store delete probe.counter
store flush
print "Loading the start-up scene in the background."
call Probe.LoadAsync "Startup"
until scene == "Startup" within 5
print scene
print "Done."
)";

}  // namespace

int runDemo(const RunOptions& options, std::ostream& out, std::ostream& err) {
    RunOptions demo = options;
    demo.log = true;
    demo.logToOut = true;
    return runScripts({parseScript("demo", kDemo)}, demo, out, err);
}

}  // namespace fo::app
