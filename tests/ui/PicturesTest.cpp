// The built-in pictures: decoding with libjpeg (sizes, colours, the 8-bit path, corrupt
// streams), when they are decoded, and how the windows draw them.

#include "ModalBoxes.h"
#include "TestPlatforms.h"
#include "app/program/Application.h"
#include "app/program/ProgramState.h"
#include "resources/Art.h"
#include "resources/DropScale.h"
#include "resources/JpegPicture.h"
#include "resources/PictureBox.h"
#include "windows/About.h"
#include "windows/BitButton.h"
#include "windows/LogoMain.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <jpeglib.h>
// jerror.h lists libjpeg's message numbers.
#include <cstdlib>
#include <jerror.h>
#include <memory>

namespace {

// A built-in picture. Without it the corrupt streams made from it would be empty ones,
// which fail for another reason: the test program stops instead.
QByteArray Art(const char* name) {
    QFile file(QStringLiteral(":/art/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        qFatal("the picture %s is not built in", name);
    return file.readAll();
}

bool Near(QColor actual, QColor expected, int tolerance = 12) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// A point on the ground, and one inside the drop away from its highlight, in picture
// coordinates.
constexpr QPoint Ground(20, 20);
constexpr QPoint InTheDrop(340, 330);

// The main picture with its first component's quantisation table changed to one the
// stream does not define: the header reads, the decoding fails.
QByteArray UndefinedQuantisationTable() {
    QByteArray stream = Art("main.jpg");
    const qsizetype frame = stream.indexOf(QByteArray("\xFF\xC0", 2));
    // Marker, length, precision, height, width, count; then id, sampling, table.
    stream[frame + 2 + 2 + 1 + 2 + 2 + 1 + 2] = 3;
    return stream;
}

const QColor MainInk(158, 141, 244), MainGround(241, 245, 141);
const QColor AboutInk(31, 25, 23), AboutGround(255, 255, 255);

// Where the entropy-coded data of a stream's first scan begins: after its scan header.
int FirstScanData(const QByteArray& stream) {
    const int scan = int(stream.indexOf("\xFF\xDA"));
    return scan + 2 + (uchar(stream[scan + 2]) << 8 | uchar(stream[scan + 3]));
}

// A progressive stream, made here by libjpeg (the art is baseline): a 64 x 32 gradient in
// ten scans. Its scans after the first have headers of their own, which are read only
// while the picture is decoded.
QByteArray ProgressiveStream() {
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = 64;
    compressor.image_height = 32;
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_simple_progression(&compressor);
    jpeg_start_compress(&compressor, TRUE);
    unsigned char row[64 * 3];
    while (compressor.next_scanline < compressor.image_height) {
        for (int x = 0; x < 64; ++x) {
            row[3 * x] = static_cast<unsigned char>(x * 4);
            row[3 * x + 1] = static_cast<unsigned char>(compressor.next_scanline * 8);
            row[3 * x + 2] = 128;
        }
        JSAMPROW rows[] = {row};
        jpeg_write_scanlines(&compressor, rows, 1);
    }
    jpeg_finish_compress(&compressor);
    QByteArray stream(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&compressor);
    std::free(buffer);
    return stream;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("picturesDecode", "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("eightBitDisplaysGetAtMost236Colours",
                "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("corruptStreamsRaiseEJPEG",
                "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("damagedScansRaiseEJPEGInTheDecode",
                "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("aScanCutShortIsOnlyAWarning",
                "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("dropScaleTakesThePixelUnderEachCentre",
                "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("dropScaleKeepsTheFormat",
                "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("headerAtCreationPictureAtFirstPaint",
                "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("decodingAheadGivesThePictureAtItsFirstUse",
                "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("aPictureThatFailsIsReportedOnce",
                "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("disabledMenuImagesAreEmbossed",
                "offscreen: pictures in memory, the same on every platform")
    Q_CLASSINFO("iconsOnTheMainWindowOnly",
                "offscreen: pictures in memory, the same on every platform")

private slots:
    void init();
    void picturesDecode_data();
    void picturesDecode();
    void eightBitDisplaysGetAtMost236Colours();
    void corruptStreamsRaiseEJPEG_data();
    void corruptStreamsRaiseEJPEG();
    void damagedScansRaiseEJPEGInTheDecode_data();
    void damagedScansRaiseEJPEGInTheDecode();
    void aScanCutShortIsOnlyAWarning();
    void dropScaleTakesThePixelUnderEachCentre_data();
    void dropScaleTakesThePixelUnderEachCentre();
    void dropScaleKeepsTheFormat();
    void headerAtCreationPictureAtFirstPaint();
    void decodingAheadGivesThePictureAtItsFirstUse();
    void aPictureThatFailsIsReportedOnce_data();
    void aPictureThatFailsIsReportedOnce();
    void windowsShowTheWholeLogo();
    void glyphBesideTheCaption();
    void disabledMenuImagesAreEmbossed();
    void iconsOnTheMainWindowOnly();
};

void PicturesTest::init() {
    SKIP_WHERE_THE_TEST_DOES_NOT_RUN();
}

void PicturesTest::picturesDecode_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::newRow("main window") << Art("main.jpg") << MainInk << MainGround;
    QTest::newRow("About box") << Art("about.jpg") << AboutInk << AboutGround;
}

void PicturesTest::picturesDecode() {
    QFETCH(QByteArray, stream);
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    const JpegHeader header = ReadJpegHeader(stream);
    QCOMPARE(header.size, QSize(1684, 591));
    QCOMPARE(header.components, 3);
    QVERIFY(!header.progressive);

    const QImage image = DecodeJpeg(stream, 24);
    QCOMPARE(image.size(), QSize(1684, 591));
    QVERIFY2(Near(image.pixelColor(Ground), ground), "ground colour");
    QVERIFY2(Near(image.pixelColor(InTheDrop), ink), "ink colour");
}

void PicturesTest::eightBitDisplaysGetAtMost236Colours() {
    const QImage image = DecodeJpeg(Art("main.jpg"), 8);
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QCOMPARE(image.size(), QSize(1684, 591));
    QVERIFY(image.colorCount() <= 236);
    QSet<int> used;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            used.insert(image.pixelIndex(x, y));
    QVERIFY(used.size() <= 236);
    QVERIFY2(Near(image.pixelColor(Ground), MainGround, 24), "ground colour");
    QVERIFY2(Near(image.pixelColor(InTheDrop), MainInk, 24), "ink colour");
}

void PicturesTest::corruptStreamsRaiseEJPEG_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("code");
    const QByteArray good = Art("main.jpg");
    QByteArray badMarker = good;
    badMarker[1] = char(0x00); // no start-of-image marker
    QByteArray badTable = good;
    badTable[20] = char(0xFF);
    badTable[21] = char(0xDA); // a scan before any frame header
    QTest::newRow("empty") << QByteArray() << int(JERR_INPUT_EMPTY);
    QTest::newRow("no start of image") << badMarker << int(JERR_NO_SOI);
    QTest::newRow("garbage") << QByteArray(5000, 'x') << int(JERR_NO_SOI);
    QTest::newRow("truncated in the header") << good.left(100) << -1;
    QTest::newRow("scan before the frame") << badTable << -1;
}

// Any of libjpeg's fatal messages will do where the code is -1; the text always names it.
void PicturesTest::corruptStreamsRaiseEJPEG() {
    QFETCH(QByteArray, stream);
    QFETCH(int, code);
    for (int depth : {24, 8}) {
        try {
            DecodeJpeg(stream, depth);
            QFAIL("no error");
        } catch (const EJPEG& error) {
            if (code >= 0)
                QCOMPARE(error.MessageCode(), code);
            QCOMPARE(QString::fromLatin1(error.what()),
                     QStringLiteral("JPEG error #%1").arg(error.MessageCode()));
        }
    }
}

// Streams whose header reads well and whose damage libjpeg finds only in the decode, and
// reports as an error, not as a warning it would decode through.
void PicturesTest::damagedScansRaiseEJPEGInTheDecode_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("code");
    const QByteArray good = Art("main.jpg");
    const int inTheScan = FirstScanData(good) + 5000;
    const struct {
        const char* name;
        char marker;
        int code;
    } markers[] = {
        {"a marker no decoder knows in the entropy data", char(0x02), JERR_UNKNOWN_MARKER},
        {"a second start of image in the entropy data", char(0xD8), JERR_SOI_DUPLICATE},
        {"a second frame header in the entropy data", char(0xC0), JERR_SOF_DUPLICATE},
    };
    for (const auto& damage : markers) {
        QByteArray stream = good;
        stream[inTheScan] = char(0xFF);
        stream[inTheScan + 1] = damage.marker;
        QTest::newRow(damage.name) << stream << QSize(1684, 591) << damage.code;
    }

    const QByteArray progressive = ProgressiveStream();
    const int secondScan = int(progressive.indexOf("\xFF\xDA", FirstScanData(progressive)));
    QTest::newRow("progressive, cut in its second scan's header")
        << progressive.left(secondScan + 5) << QSize(64, 32) << int(JERR_BAD_COMPONENT_ID);
    QByteArray noTable = progressive;
    noTable[secondScan + 6] = char(0x33); // tables 3 for DC and AC: never defined
    QTest::newRow("progressive, a scan with Huffman tables never defined")
        << noTable << QSize(64, 32) << int(JERR_NO_HUFF_TABLE);
}

void PicturesTest::damagedScansRaiseEJPEGInTheDecode() {
    QFETCH(QByteArray, stream);
    QFETCH(int, code);
    try {
        QTEST(ReadJpegHeader(stream).size, "size");
    } catch (const EJPEG& error) {
        QFAIL(qPrintable(QStringLiteral("the header read failed: %1").arg(error.what())));
    }
    for (int depth : {24, 8}) {
        try {
            DecodeJpeg(stream, depth);
            QFAIL(qPrintable(QStringLiteral("no error at %1 bits").arg(depth)));
        } catch (const EJPEG& error) {
            QCOMPARE(error.MessageCode(), code);
        }
    }
}

// A scan cut short is only a warning to libjpeg: it ends the scan there and fills in the
// rest. The picture comes at its full size, its top as it was sent, at either depth.
void PicturesTest::aScanCutShortIsOnlyAWarning() {
    const QByteArray good = Art("main.jpg");
    const QByteArray cut = good.left(FirstScanData(good) + 5000);
    for (int depth : {24, 8}) {
        const QImage image = DecodeJpeg(cut, depth);
        QCOMPARE(image.size(), QSize(1684, 591));
        QVERIFY2(Near(image.pixelColor(Ground), MainGround, 24), "ground colour");
    }
}

// A source whose pixel (x, y) is coloured (x, y, 7), so that every target pixel tells
// which source pixel it came from.
static QImage CoordinateImage(QSize size) {
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor(x % 256, y % 256, 7));
    return image;
}

void PicturesTest::dropScaleTakesThePixelUnderEachCentre_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("taken");
    QTest::newRow("same size") << 5 << 5 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("half") << 4 << 2 << QList<int>{1, 3};
    QTest::newRow("double") << 2 << 4 << QList<int>{0, 0, 1, 1};
    QTest::newRow("one pixel") << 3 << 1 << QList<int>{1};
    QTest::newRow("two thirds") << 3 << 2 << QList<int>{0, 2};
    QTest::newRow("ten to four") << 10 << 4 << QList<int>{1, 3, 6, 8};
}

// The same rule across and down, each axis by its own factor.
void PicturesTest::dropScaleTakesThePixelUnderEachCentre() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, taken);
    const QImage across = DropScale(CoordinateImage(QSize(from, 3)), QSize(to, 2));
    const QImage down = DropScale(CoordinateImage(QSize(3, from)), QSize(2, to));
    QCOMPARE(across.size(), QSize(to, 2));
    QCOMPARE(down.size(), QSize(2, to));
    for (int i = 0; i < to; ++i) {
        QCOMPARE(across.pixelColor(i, 0), QColor(taken[i], 0, 7));
        QCOMPARE(across.pixelColor(i, 1), QColor(taken[i], 2, 7));
        QCOMPARE(down.pixelColor(0, i), QColor(0, taken[i], 7));
        QCOMPARE(down.pixelColor(1, i), QColor(2, taken[i], 7));
    }
}

// The logo's own sizes: the windows' pictures reach from the first rows and columns to
// the last; an indexed picture keeps its palette, and formats under 8 bits are refused.
void PicturesTest::dropScaleKeepsTheFormat() {
    const QImage logo = CoordinateImage(QSize(1684, 591));
    const QImage small = DropScale(logo, QSize(423, 212));
    QCOMPARE(small.format(), QImage::Format_RGB888);
    QCOMPARE(small.pixelColor(0, 0), QColor(1, 1, 7));
    QCOMPARE(small.pixelColor(422, 211), QColor(1682 % 256, 589 % 256, 7));

    QImage indexed(1684, 591, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 50)});
    indexed.fill(0);
    for (int x = 0; x < 1684; x += 2)
        indexed.setPixel(x, 100, 1);
    const QImage about = DropScale(indexed, QSize(105, 57));
    QCOMPARE(about.format(), QImage::Format_Indexed8);
    QCOMPARE(about.colorTable(), indexed.colorTable());
    QCOMPARE(about.size(), QSize(105, 57));

    QVERIFY(DropScale(QImage(8, 8, QImage::Format_Mono), QSize(4, 4)).isNull());
    QVERIFY(DropScale(logo, QSize(0, 4)).isNull());
}

void PicturesTest::headerAtCreationPictureAtFirstPaint() {
    TLogoAppForm form;
    const JpegPicture* picture = form.Image1->Picture();
    QVERIFY(picture != nullptr);
    QCOMPARE(picture->Header().size, QSize(1684, 591));
    QVERIFY(!picture->IsDecoded());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(picture->IsDecoded());
}

// Decoded on a thread of its own, the picture is the same, and counts as decoded only
// once its first use has taken it.
void PicturesTest::decodingAheadGivesThePictureAtItsFirstUse() {
    JpegPicture ahead(Art("main.jpg"), 24);
    ahead.DecodeAhead([](const QImage& picture) { return DropScale(picture, QSize(423, 212)); });
    QVERIFY(!ahead.IsDecoded());
    QVERIFY(ahead.MadeAhead().isNull()); // not before the first use
    JpegPicture atFirstUse(Art("main.jpg"), 24);
    QCOMPARE(ahead.Image(), atFirstUse.Image());
    QVERIFY(ahead.IsDecoded());
    QCOMPARE(ahead.MadeAhead(), DropScale(atFirstUse.Image(), QSize(423, 212)));
    QVERIFY(ahead.MadeAhead().isNull()); // handed over once

    JpegPicture failing(UndefinedQuantisationTable(), 24);
    failing.DecodeAhead();
    for (int use = 0; use < 2; ++use) {
        try {
            failing.Image();
            QFAIL("a picture that cannot be decoded was given");
        } catch (const EJPEG& error) {
            QCOMPARE(error.MessageCode(), int(JERR_NO_QUANT_TABLE));
        }
    }
    QVERIFY(!failing.IsDecoded());
}

// A picture that fails at its first paint: one error box, however often the control is
// painted again, and the window's ground where the picture would be.
void PicturesTest::aPictureThatFailsIsReportedOnce_data() {
    QTest::addColumn<bool>("ahead");
    QTest::newRow("decoded at the first paint") << false;
    QTest::newRow("decoded ahead") << true;
}

void PicturesTest::aPictureThatFailsIsReportedOnce() {
    QFETCH(bool, ahead);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Vantrel: error: JPEG error #")));
    QStringList errors;
    const windowtests::WhenBoxOpens<QMessageBox> answer(
        [&](QMessageBox& box) {
            errors << box.text();
            QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        },
        windowtests::WhenBoxOpens<QMessageBox>::Every);
    QWidget window;
    QPalette ground = window.palette();
    ground.setColor(QPalette::Window, QColor(128, 0, 128));
    window.setPalette(ground);
    auto picture = std::make_shared<JpegPicture>(UndefinedQuantisationTable(), 24);
    if (ahead)
        picture->DecodeAhead();
    auto* box = new PictureBox(&window);
    box->setGeometry(0, 0, 105, 57);
    box->SetPicture(picture);
    window.resize(105, 57);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0), QStringLiteral("JPEG error #%1").arg(JERR_NO_QUANT_TABLE));

    for (int paint = 0; paint < 3; ++paint)
        box->repaint();
    const QImage shown = box->grab().toImage();
    QCOMPARE(shown.pixelColor(50, 30), QColor(128, 0, 128));
    // Anything still to come from those paints has come once this queued call has run.
    bool settled = false;
    const auto settle = [&] { settled = true; };
    QMetaObject::invokeMethod(this, settle, Qt::QueuedConnection);
    QTRY_VERIFY(settled);
    QCOMPARE(errors.size(), 1);
}

// Stretched to the whole rectangle: the ground in every corner, the ink where the drop
// lands after scaling, no purple anywhere.
void PicturesTest::windowsShowTheWholeLogo() {
    TLogoAppForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage client = form.Image1->grab().toImage();
    QCOMPARE(client.size(), QSize(423, 212));
    for (const QPoint corner : {QPoint(1, 1), QPoint(421, 1), QPoint(1, 210), QPoint(421, 210)})
        QVERIFY2(Near(client.pixelColor(corner), MainGround), "corner");
    const QPoint drop(InTheDrop.x() * 423 / 1684, InTheDrop.y() * 212 / 591);
    QVERIFY2(Near(client.pixelColor(drop), MainInk), "the drop");
    for (int y = 0; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x)
            QVERIFY(client.pixelColor(x, y) != QColor(128, 0, 128));

    const QImage about = form.AboutBox->ProgramIcon->grab().toImage();
    QCOMPARE(about.size(), QSize(105, 57));
    QVERIFY2(Near(about.pixelColor(1, 1), AboutGround), "About ground");
    QVERIFY2(Near(about.pixelColor(InTheDrop.x() * 105 / 1684, InTheDrop.y() * 57 / 591), AboutInk),
             "About drop");
}

void PicturesTest::glyphBesideTheCaption() {
    TLogoAppForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    BitButton* button = form.BitBtn1;
    const QRect glyph = button->GlyphRect();
    const QRect caption = button->CaptionRect();
    QCOMPARE(glyph.size(), QSize(16, 16));
    QCOMPARE(caption.left() - glyph.right() - 1, 4);
    // Centred together; each centred vertically on its own.
    QVERIFY(std::abs((glyph.left() - 0) - (button->width() - 1 - caption.right())) <= 1);
    QVERIFY(std::abs(glyph.center().y() - button->rect().center().y()) <= 1);

    // Olive is transparent: the glyph's bottom-left corner shows the button face.
    const QImage drawn = button->grab().toImage();
    const QColor bottomLeft = drawn.pixelColor(glyph.bottomLeft());
    QVERIFY(bottomLeft != QColor(128, 128, 0));
    QCOMPARE(drawn.pixelColor(glyph.topLeft() + QPoint(2, 3)), QColor(0, 0, 0));       // outline
    QCOMPARE(drawn.pixelColor(glyph.topLeft() + QPoint(3, 3)), QColor(191, 191, 191)); // body
    for (const QPoint corner : {QPoint(2, 0), QPoint(13, 0), QPoint(2, 15), QPoint(13, 15)})
        QCOMPARE(drawn.pixelColor(glyph.topLeft() + corner), QColor(127, 127, 127));

    // Held down, glyph and caption move one pixel right and down.
    button->setDown(true);
    QCOMPARE(button->GlyphRect(), glyph.translated(1, 1));
    QCOMPARE(button->CaptionRect(), caption.translated(1, 1));
    button->setDown(false);
}

void PicturesTest::disabledMenuImagesAreEmbossed() {
    const ImageList& images = MenuImages();
    QCOMPARE(images.Count(), 16);
    QVERIFY(images.Enabled(16).isNull());
    QVERIFY(images.Enabled(-1).isNull());
    const QColor highlight(255, 255, 255), shadow(128, 128, 128);
    for (int index = 0; index < 3; ++index) {
        const QImage enabled = images.Enabled(index).toImage();
        const QImage disabled = images.Disabled(index, highlight, shadow).toImage();
        int shadowPixels = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb original = enabled.pixel(x, y);
                const QRgb embossed = disabled.pixel(x, y);
                const bool opaqueDark =
                    qAlpha(original) != 0 && (original | 0xFF000000) != qRgb(255, 255, 255);
                // Every opaque non-white pixel is shadow at its own place.
                if (opaqueDark) {
                    QCOMPARE(QColor::fromRgba(embossed), shadow);
                    ++shadowPixels;
                } else if (qAlpha(embossed) != 0) {
                    // Anything else painted is the highlight, from the pixel up and left.
                    QCOMPARE(QColor::fromRgba(embossed), highlight);
                    const QRgb source = enabled.pixel(x - 1, y - 1);
                    QVERIFY(qAlpha(source) != 0);
                }
            }
        QVERIFY(shadowPixels > 10);
    }
    // The menu rows carry them; About has none.
    TLogoAppForm form;
    QVERIFY(!form.EditCut1->icon().isNull());
    QVERIFY(form.HelpAbout1->icon().isNull());
    const QImage disabledRow = form.EditCut1->icon().pixmap(16, QIcon::Disabled).toImage();
    const QImage expected = images
                                .Disabled(0, QApplication::palette().color(QPalette::Light),
                                          QApplication::palette().color(QPalette::Dark))
                                .toImage();
    QCOMPARE(disabledRow.convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
}

void PicturesTest::iconsOnTheMainWindowOnly() {
    TLogoAppForm form;
    const TAboutBox& about = *form.AboutBox;
    const QIcon icon = form.windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32), QSize(16, 16)}));
    const QImage large = icon.pixmap(32).toImage();
    QCOMPARE(large.pixelColor(0, 0), QColor(0, 0, 128));       // dark blue ground
    QCOMPARE(large.pixelColor(16, 20), QColor(255, 255, 255)); // the white drop
    QVERIFY(about.windowIcon().isNull());
    QVERIFY(QApplication::windowIcon().isNull());
}

int main(int argc, char** argv) {
    if (windowtests::PlatformsAsked(argc, argv))
        return windowtests::ListPlatforms(PicturesTest::staticMetaObject);
    Application application(argc, argv);
    SetApplicationTitle(QStringLiteral("Vantrel"));
    PicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PicturesTest.moc"
