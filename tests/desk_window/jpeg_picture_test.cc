// JPEG decoding through libjpeg: the banner, and data libjpeg refuses.
#include "platform/jpeg_picture.h"

#include <QTest>

#include "stats/error.h"
#include "tests/desk_window/suites.h"
#include "utilities/banner.h"

namespace tallyhawk::testing {
namespace {

// The length is passed along because JPEG data can hold zero bytes, where a count up to a
// terminator would stop.
QByteArray Banner_Bytes() {
  const std::string_view jpeg = Banner_Jpeg();
  return QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
}

class JpegPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void decodes_the_banner() {
    const QImage picture = platform::Decode_Jpeg(Banner_Bytes());
    QCOMPARE(picture.size(), QSize(468, 134));
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    // Decoded, not blank: the banner's corner is dark green, its title light.
    const QColor corner = picture.pixelColor(2, 2);
    // Black fails the strict comparison and white the bound of 0x50 (80), so neither kind of blank
    // picture passes.
    QVERIFY(corner.green() > corner.red() && corner.green() < 0x50);
  }

  // Only the size is compared: it comes from the header near the front, which the first half still
  // holds.
  void a_cut_off_file_still_shows() {
    const QByteArray bytes = Banner_Bytes();
    QCOMPARE(platform::Decode_Jpeg(bytes.left(bytes.size() / 2)).size(), QSize(468, 134));
  }

  void refused_input_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    // The message quotes the first two bytes: 'c' is 0x63 and 'm' is 0x6d.
    QTest::newRow("not a JPEG") << QByteArray("cmake_minimum_required")
                                << "Not a JPEG file: starts with 0x63 0x6d";
    QTest::newRow("empty") << QByteArray() << "Empty input file";
    // Two bytes are just the start-of-image marker: enough to pass as a JPEG, so the refusal comes
    // later, for want of a picture.
    QTest::newRow("header only") << Banner_Bytes().left(2) << "JPEG datastream contains no image";
  }

  void refused_input() {
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    try {
      platform::Decode_Jpeg(data);
      QFAIL("decoded");
    } catch (const Error& error) {
      QCOMPARE(QString(error.what()), message);
    }
  }
};

}  // namespace

int Run_Jpeg_Picture_Tests(int argc, char** argv) {
  JpegPictureTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace tallyhawk::testing

#include "jpeg_picture_test.moc"
