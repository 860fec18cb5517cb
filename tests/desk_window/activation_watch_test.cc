// When the main window's activation runs its game-type handler, window by window.
#include "utilities/window/activation_watch.h"

#include <QTest>
#include <QWindow>

#include "tests/desk_window/suites.h"

namespace tallyhawk::testing {
namespace {

// Qt Test pairs the two slots by name: `sequences` runs once for each row that `sequences_data`
// adds.
class ActivationWatchTest : public QObject {
  Q_OBJECT

 private slots:
  void sequences_data() {
    QTest::addColumn<QString>("activations");  // M main, R rankings, B a box, - another program
    QTest::addColumn<QString>("runs");         // per activation: 1 runs, 0 not
    QTest::newRow("first activation") << "M"
                                      << "1";
    QTest::newRow("back from the rankings window") << "MRM"
                                                   << "101";
    QTest::newRow("back from a message box") << "MBM"
                                             << "100";
    QTest::newRow("back from another program") << "M-M"
                                               << "100";
    // The null window in between does not make the watch forget the rankings window, so main's
    // return still runs the handler: 1, 0, 0, 1.
    QTest::newRow("rankings, another program, main") << "MR-M"
                                                     << "1001";
    // Unlike another program, a box activated after the rankings window uses up its effect, so the
    // last M gives 0.
    QTest::newRow("rankings, then a box over main") << "MRBM"
                                                    << "1000";
    QTest::newRow("rankings first, main first time") << "RM"
                                                     << "01";
    QTest::newRow("main twice in a row") << "MM"
                                         << "10";
  }

  void sequences() {
    QFETCH(QString, activations);
    QFETCH(QString, runs);
    QWindow main_window, rankings, box;
    // The watch carries state from one activation to the next, so each row needs a fresh one, kept
    // for the whole sequence.
    hawkdesk::ActivationWatch watch;
    QString seen;
    for (QChar which : activations) {
      // Any letter other than M, R or B, such as the dash, becomes a null window.
      QWindow* window = which == 'M'   ? &main_window
                        : which == 'R' ? &rankings
                        : which == 'B' ? &box
                                       : nullptr;
      seen += watch.Activated(window, &main_window, &rankings) ? '1' : '0';
    }
    // `seen` gains one digit per activation, so `runs` must be as long as `activations`.
    QCOMPARE(seen, runs);
  }
};

}  // namespace

// Returns what `qExec` returns: 0 when every row passes, otherwise nonzero.
int Run_Activation_Watch_Tests(int argc, char** argv) {
  ActivationWatchTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace tallyhawk::testing

#include "activation_watch_test.moc"
