// How often a long action of the window shows its progress, on a clock the test moves.
#include "utilities/window/progress_pace.h"

#include <QTest>

#include "tests/desk_window/suites.h"
#include "tests/support/memory_env.h"

namespace tallyhawk::testing {
namespace {

using namespace std::chrono_literals;

class ProgressPaceTest : public QObject {
  Q_OBJECT

 private slots:
  // Each step: the clock moves by `ms` (negative: set back), then `position` of 100 is reported.
  void reports_data() {
    QTest::addColumn<QList<int>>("ms");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QString>("shown");  // per report: 1 shown, 0 not
    QTest::newRow("the first, then none within the interval")
        << QList<int>{0, 0, 39} << QList<int>{1, 2, 3} << "100";
    QTest::newRow("one an interval after the last shown")
        << QList<int>{0, 20, 20, 20} << QList<int>{1, 2, 3, 4} << "1010";
    QTest::newRow("the last, however soon") << QList<int>{0, 1} << QList<int>{1, 100} << "11";
    QTest::newRow("the first, however late") << QList<int>{0} << QList<int>{57} << "1";
    QTest::newRow("a clock set back") << QList<int>{0, -5000, 1} << QList<int>{1, 2, 3} << "110";
  }

  void reports() {
    QFETCH(QList<int>, ms);
    QFETCH(QList<int>, positions);
    QFETCH(QString, shown);
    MemoryEnv env;
    hawkdesk::ProgressPace pace(env);
    QString seen;
    for (qsizetype step = 0; step < ms.size(); ++step) {
      env.Advance(std::chrono::milliseconds(ms[step]));
      seen += pace.Due(static_cast<std::uint32_t>(positions[step]), 100) ? '1' : '0';
    }
    QCOMPARE(seen, shown);
  }

  // A ranking of 100,000 records in half a second shows a few dozen of them.
  void a_long_action_shows_few() {
    MemoryEnv env;
    hawkdesk::ProgressPace pace(env);
    int shown = 0;
    for (std::uint32_t position = 1; position <= 100000; ++position) {
      env.Advance(5us);
      if (pace.Due(position, 100000)) ++shown;
    }
    QVERIFY2(shown >= 12 && shown <= 14, qPrintable(QString::number(shown)));
  }
};

}  // namespace

int Run_Progress_Pace_Tests(int argc, char** argv) {
  ProgressPaceTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace tallyhawk::testing

#include "progress_pace_test.moc"
