/*
 * Tests the parser of input specifications: text of the form kind=name:value,..., where a value
 * can itself be a specification, with its commas escaped once more for each level of nesting.
 * Parsing fills a kxInputSpec whose components keep name, value and any nested level; compose
 * turns it back into the same text, and equality and copying compare and carry whole trees. A
 * second part checks kxSpecFilters, which turns crop, effect, volume, subtitle, stereo and
 * watermark settings into filter-graph text and collects them into per-stage strings for a
 * picture. Slots ending in _data supply rows for the slot of the same name.
 */
#include "tests/support/kxtestharness.h"

#include "platform/inputspec/kxinputspec.h"
#include "platform/inputspec/kxspecfilters.h"

#include <clocale>

// The shared parser of the input specification and the filter chains built from its parts.
class TestKxInputSpec : public QObject
{
    Q_OBJECT

private slots:
    void escaping_data();
    void escaping();
    void parseStructure();
    void nestedLevels();
    void roundTrip_data();
    void roundTrip();
    void malformed_data();
    void malformed();
    void depthLimit();
    void fields();
    void uris();
    void generalNumber_data();
    void generalNumber();
    void cropGeometry_data();
    void cropGeometry();
    void cropChainLeavesOutNoOps();
    void effectAndVolumeChains();
    void filterValueEscaping();
    void stereoChain_data();
    void stereoChain();
    void pictureStages();
};

void TestKxInputSpec::escaping_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("no comma") << "ufile:/a/b.mp4"
                              << "ufile:/a/b.mp4";
    QTest::newRow("comma") << "ufile:/a,b.mp4"
                           << "ufile:/a\\,b.mp4";
    QTest::newRow("escaped comma escaped again") << "a\\,b"
                                                 << "a\\\\,b";
    // A backslash that is not followed by a comma is left as it is in both directions.
    QTest::newRow("lone backslash kept") << "a\\b"
                                         << "a\\b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestKxInputSpec::escaping()
{
    QFETCH(QString, plain);
    QFETCH(QString, escaped);
    // Each row is checked both ways: escaping the plain text gives the escaped form, and
    // unescaping that gives the plain text back.
    QCOMPARE(QString::fromStdString(kxInputSpec::escapeCommas(plain.toStdString())), escaped);
    QCOMPARE(QString::fromStdString(kxInputSpec::unescapeCommas(escaped.toStdString())), plain);
}

void TestKxInputSpec::parseStructure()
{
    kxInputSpec spec;
    std::string error;
    // The kind is the text before '='; each component is a name, then everything after its first
    // colon as the value, so "fn:ufile:/m/..." keeps "ufile:/m/..." whole.
    QVERIFY(kxInputSpec::parse("normal=raw:ffmpeg,sts:0:1,trim:120000:180000,fn:ufile:/m/a\\,b.mp4",
                               spec, &error));
    QCOMPARE(spec.kind, std::string("normal"));
    QCOMPARE(spec.components.size(), size_t(4));
    QCOMPARE(spec.components[0].name, std::string("raw"));
    QCOMPARE(spec.components[0].value, std::string("ffmpeg"));
    std::vector<long long> numbers;
    // intFields splits the value at colons and converts each piece, here "0:1" into 0 and 1.
    QVERIFY(spec.find("sts")->intFields(numbers));
    QCOMPARE(numbers, (std::vector<long long>{0, 1}));
    QVERIFY(spec.find("trim")->intFields(numbers));
    QCOMPARE(numbers, (std::vector<long long>{120000, 180000}));
    // The URI is a URI, not a specification, and loses its escaping.
    QVERIFY(!spec.find("fn")->nested);
    QCOMPARE(spec.find("fn")->value, std::string("ufile:/m/a,b.mp4"));

    // A bare component has no value; a spec without components is allowed.
    QVERIFY(kxInputSpec::parse("mix=sts,fn:normal=raw:ffmpeg", spec, &error));
    QVERIFY(!spec.components[0].hasValue);
    QVERIFY(spec.components[0].fields().empty());
    // A kind followed by nothing parses to an empty component list.
    QVERIFY(kxInputSpec::parse("merge=", spec, &error));
    QVERIFY(spec.components.empty());
}

void TestKxInputSpec::nestedLevels()
{
    // A merge of a mix: the URI inside sits three levels deep, its comma escaped three times.
    const std::string text = "merge=fn:mix=sts:1:0\\,fn:normal=raw:ffmpeg\\\\,sts:1\\\\,"
                             "fn:ufile:/a\\\\\\,b.wav\\,fn:pad=pv:0:320:240:25000:1000";
    kxInputSpec spec;
    std::string error;
    QVERIFY2(kxInputSpec::parse(text, spec, &error), error.c_str());
    QCOMPARE(spec.components.size(), size_t(1));
    // A value that is a specification is parsed again into the nested level, which is null for
    // plain values such as URIs.
    const kxInputSpec* mix = spec.components[0].nested.get();
    QVERIFY(mix);
    QCOMPARE(mix->kind, std::string("mix"));
    QCOMPARE(mix->components.size(), size_t(3));
    // The mix holds sts, then fn with the normal input, then fn with the pad input, in text order.
    const kxInputSpec* normal = mix->components[1].nested.get();
    QVERIFY(normal);
    QCOMPARE(normal->kind, std::string("normal"));
    QCOMPARE(normal->find("fn")->value, std::string("ufile:/a,b.wav"));
    const kxInputSpec* pad = mix->components[2].nested.get();
    QVERIFY(pad);
    QCOMPARE(pad->kind, std::string("pad"));
    QCOMPARE(pad->components[0].name, std::string("pv"));
    // Composing restores the escaping of every level, giving back the exact text.
    QCOMPARE(spec.compose(), text);
}

void TestKxInputSpec::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "normal=raw:ffmpeg,sts:0:1,fn:ufile:/v/clip.mp4";
    QTest::newRow("comma in name") << "normal=raw:ffmpeg,sts:0,fn:ufile:/v/a\\,b.mp4";
    QTest::newRow("backslash in name") << "normal=raw:ffmpeg,sts:0,fn:ufile:/v/a\\b.mp4";
    QTest::newRow("backslash before comma") << "normal=raw:ffmpeg,sts:0,fn:ufile:/v/a\\\\,b.mp4";
    QTest::newRow("subtitle")
        << "sub2v=sub:2:0,fn:normal=raw:ffmpeg\\,sts:0:1:2\\,fn:ufile:/v/a\\\\,b.mkv";
    QTest::newRow("3d input") << "3di=sts:0:2:3,3d:30:0,fn:normal=raw:ffmpeg\\,sts:0:1:2:3\\,"
                                 "fn:ufile:/v/3d.mkv";
    QTest::newRow("watermark") << "waterm=wf:/p/m\\,1.png,wopt:1:2:3:4:50,fn:normal=raw:ffmpeg\\,"
                                  "sts:0\\,fn:ufile:/v/a.mp4";
    QTest::newRow("disc uri") << "normal=raw:ffmpeg,sts:0:1,fn:udvd:/media/DVD/1";
    QTest::newRow("empty value") << "normal=fn:";
}

void TestKxInputSpec::roundTrip()
{
    QFETCH(QString, text);
    kxInputSpec spec;
    std::string error;
    QVERIFY2(kxInputSpec::parse(text.toStdString(), spec, &error), error.c_str());
    // Composing must give back the input character for character, not merely an equivalent text.
    QCOMPARE(QString::fromStdString(spec.compose()), text);
    kxInputSpec again;
    // Parsing the composed text again must give a specification equal to the first one.
    QVERIFY(kxInputSpec::parse(spec.compose(), again, &error));
    QVERIFY(again == spec);
    kxInputSpec copy = spec; // deep copy of the nested levels
    QVERIFY(copy == spec);
    QVERIFY(!(copy != spec));
}

void TestKxInputSpec::malformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no kind") << "ufile:/a.mp4"
                             << "not a specification";
    QTest::newRow("empty kind") << "=sts:0"
                                << "not a specification";
    QTest::newRow("bad kind") << "nor mal=sts:0"
                              << "not a specification";
    QTest::newRow("empty component") << "normal=sts:0,,fn:ufile:/a"
                                     << "bad component";
    QTest::newRow("bad name") << "normal=s-t:0"
                              << "bad component";
    QTest::newRow("broken nested") << "merge=fn:normal=raw\\,\\,fn:x"
                                   << "bad component";
}

void TestKxInputSpec::malformed()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    kxInputSpec spec;
    spec.kind = "kept";
    std::string error;
    QVERIFY(!kxInputSpec::parse(text.toStdString(), spec, &error));
    // Only a part of the error text is required, so the message may carry more detail.
    QVERIFY2(QString::fromStdString(error).contains(message), error.c_str());
    QCOMPARE(spec.kind, std::string("kept")); // a failed parse leaves the target alone
}

void TestKxInputSpec::depthLimit()
{
    std::string text = "normal=fn:ufile:/a";
    // The starting text is one level; the loop adds kMaxDepth - 1 more, so with kMaxDepth 4 it
    // wraps three times and the text has exactly the greatest allowed depth.
    for (int level = 1; level < kxInputSpec::kMaxDepth; ++level)
        text = "merge=fn:" + kxInputSpec::escapeCommas(text);
    kxInputSpec spec;
    std::string error;
    QVERIFY2(kxInputSpec::parse(text, spec, &error), error.c_str());
    // One more wrapping goes past the limit, and the error must mention nesting.
    text = "merge=fn:" + kxInputSpec::escapeCommas(text);
    QVERIFY(!kxInputSpec::parse(text, spec, &error));
    QVERIFY(QString::fromStdString(error).contains("nested"));
}

void TestKxInputSpec::fields()
{
    kxInputSpec spec;
    // The error argument is left out here, so parse can also be called without one.
    QVERIFY(kxInputSpec::parse("normal=effect:1.5:-20:7:0:1,sts:0::2,probep:x:1", spec));
    std::vector<double> numbers;
    QVERIFY(spec.find("effect")->numberFields(numbers));
    QCOMPARE(numbers, (std::vector<double>{1.5, -20, 7, 0, 1}));
    std::vector<long long> ints;
    QVERIFY(!spec.find("effect")->intFields(ints)); // 1.5 is no integer
    // "0::2" keeps its empty middle piece as an empty field rather than dropping it.
    QCOMPARE(spec.find("sts")->fields(), (std::vector<std::string>{"0", "", "2"}));
    QVERIFY(!spec.find("sts")->intFields(ints)); // an empty piece is no number
    QVERIFY(!spec.find("probep")->intFields(ints));
    QVERIFY(!spec.find("probep")->numberFields(numbers));
    // findAll returns every component with the name; find returns the first, or null when there is
    // none.
    QCOMPARE(spec.findAll("sts").size(), size_t(1));
    QVERIFY(!spec.find("crop"));

    // Numbers never follow the locale's decimal separator.
    const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QVERIFY(spec.find("effect")->numberFields(numbers));
    QCOMPARE(numbers[0], 1.5);
    QCOMPARE(kxInputSpec::generalNumber(29.97), std::string("29.97"));
    if (old)
        std::setlocale(LC_NUMERIC, "C");
}

void TestKxInputSpec::uris()
{
    std::string path;
    // Only a ufile: URI with a path after the prefix gives a local path; the prefix is removed and
    // spaces are kept.
    QVERIFY(kxInputSpec::localPathOfUri("ufile:/m/a b.mp4", path));
    QCOMPARE(path, std::string("/m/a b.mp4"));
    QVERIFY(!kxInputSpec::localPathOfUri("ufile:", path));
    QVERIFY(!kxInputSpec::localPathOfUri("udvd:/media/DVD/1", path));
    QVERIFY(!kxInputSpec::localPathOfUri("/m/a.mp4", path));
    QVERIFY(kxInputSpec::isSpecification("normal=raw:ffmpeg"));
    QVERIFY(kxInputSpec::isSpecification("3do=3d:0:1:0:0"));
    // A '=' alone is not enough: the URI and "normalize=1" are both rejected.
    QVERIFY(!kxInputSpec::isSpecification("ufile:/a=b.mp4"));
    QVERIFY(!kxInputSpec::isSpecification("normalize=1"));
}

void TestKxInputSpec::generalNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 25.0 << "25";
    QTest::newRow("ntsc") << 29.97 << "29.97";
    QTest::newRow("film") << 23.976 << "23.976";
    // The rows follow six significant digits with trailing zeros dropped, as printf's %g does:
    // 1234.56789 becomes 1234.57 and 12345678 becomes 1.23457e+07.
    QTest::newRow("six digits") << 1234.56789 << "1234.57";
    QTest::newRow("negative") << -12.5 << "-12.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("large") << 12345678.0 << "1.23457e+07";
}

void TestKxInputSpec::generalNumber()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(kxInputSpec::generalNumber(value)), text);
}

void TestKxInputSpec::cropGeometry_data()
{
    using G = kxSpecFilters::Geometry;
    QTest::addColumn<QList<int>>("crop");     // x y w h outW outH dispW dispH zoom
    QTest::addColumn<QList<int>>("source");   // w h sarNum sarDen
    QTest::addColumn<QList<int>>("expected"); // geometry fields in order
    // The braced values fill Geometry's members in their declared order, so the rows are right
    // only while that order is cropX, cropY, cropW, cropH, scaledW, scaledH, padX, padY, outW,
    // outH, sarNum, sarDen.
    auto g = [](const G& v) {
        return QList<int>{v.cropX, v.cropY, v.cropW, v.cropH, v.scaledW, v.scaledH,
                          v.padX,  v.padY,  v.outW,  v.outH,  v.sarNum,  v.sarDen};
    };
    // 4:3 picture into a 16:9 frame.
    QTest::newRow("letterbox 4:3 in 16:9")
        << QList<int>{0, 0, 320, 240, 320, 180, 16, 9, 1} << QList<int>{320, 240, 1, 1}
        << g({0, 0, 320, 240, 240, 180, 40, 0, 320, 180, 1, 1});
    // Zoom 4 fills the width instead: 320 wide at 16:9 is 180 high, cut from the middle of 240, so
    // cropY = (240 - 180) / 2 = 30.
    QTest::newRow("pan and scan 4:3 in 16:9")
        << QList<int>{0, 0, 320, 240, 320, 180, 16, 9, 4} << QList<int>{320, 240, 1, 1}
        << g({0, 30, 320, 180, 320, 180, 0, 0, 320, 180, 1, 1});
    // Zoom 5 lies between: the scaled width 280 is halfway from 240 to 320, so the source cut is
    // 320 * 180 / 280, about 206 high, from cropY 17, with 20-pixel bars.
    QTest::newRow("medium 4:3 in 16:9")
        << QList<int>{0, 0, 320, 240, 320, 180, 16, 9, 5} << QList<int>{320, 240, 1, 1}
        << g({0, 17, 320, 206, 280, 180, 20, 0, 320, 180, 1, 1});
    QTest::newRow("full stretches")
        << QList<int>{0, 0, 320, 240, 320, 180, 16, 9, 0} << QList<int>{320, 240, 1, 1}
        << g({0, 0, 320, 240, 320, 180, 0, 0, 320, 180, 1, 1});
    // Zoom 3 has no meaning of its own here and gives the same geometry as letterbox.
    QTest::newRow("unknown zoom fits as letterbox")
        << QList<int>{0, 0, 320, 240, 320, 180, 16, 9, 3} << QList<int>{320, 240, 1, 1}
        << g({0, 0, 320, 240, 240, 180, 40, 0, 320, 180, 1, 1});
    // A wide picture into a 4:3 frame: bars above and below.
    QTest::newRow("letterbox 16:9 in 4:3")
        << QList<int>{0, 0, 640, 360, 320, 240, 4, 3, 1} << QList<int>{640, 360, 1, 1}
        << g({0, 0, 640, 360, 320, 180, 0, 30, 320, 240, 1, 1});
    // Anamorphic output: 720x480 shown as 16:9 has wide pixels.
    QTest::newRow("anamorphic frame")
        << QList<int>{0, 0, 640, 360, 720, 480, 16, 9, 1} << QList<int>{640, 360, 1, 1}
        << g({0, 0, 640, 360, 720, 480, 0, 0, 720, 480, 32, 27});
    // The rectangle is kept inside the source; no output size keeps the cropped size.
    QTest::newRow("clamped rectangle")
        << QList<int>{300, 200, 100, 100, 0, 0, 0, 0, 1} << QList<int>{320, 240, 1, 1}
        << g({300, 200, 20, 40, 20, 40, 0, 0, 20, 40, 1, 1});
    // A zero-sized rectangle means the whole 320x240 source, here scaled to the 160x120 frame
    // without bars since both are 4:3.
    QTest::newRow("empty rectangle keeps all")
        << QList<int>{0, 0, 0, 0, 160, 120, 4, 3, 1} << QList<int>{320, 240, 1, 1}
        << g({0, 0, 320, 240, 160, 120, 0, 0, 160, 120, 1, 1});
}

void TestKxInputSpec::cropGeometry()
{
    QFETCH(QList<int>, crop);
    QFETCH(QList<int>, source);
    QFETCH(QList<int>, expected);
    kxSpecFilters::Crop c;
    c.x = crop[0], c.y = crop[1], c.w = crop[2], c.h = crop[3];
    c.outW = crop[4], c.outH = crop[5], c.dispW = crop[6], c.dispH = crop[7], c.zoom = crop[8];
    const kxSpecFilters::Geometry v =
        kxSpecFilters::cropGeometry(c, source[0], source[1], source[2], source[3]);
    const QList<int> got{v.cropX, v.cropY, v.cropW, v.cropH, v.scaledW, v.scaledH,
                         v.padX,  v.padY,  v.outW,  v.outH,  v.sarNum,  v.sarDen};
    QCOMPARE(got, expected);
}

void TestKxInputSpec::cropChainLeavesOutNoOps()
{
    kxSpecFilters::Geometry g;
    g.cropW = 320, g.cropH = 240, g.scaledW = 320, g.scaledH = 240, g.outW = 320, g.outH = 240;
    // When crop, scale and pad all change nothing, only the pixel-ratio setting remains.
    QCOMPARE(kxSpecFilters::cropChain(g, 320, 240), std::string("setsar=1/1"));
    g.cropY = 30, g.cropH = 180, g.scaledH = 180, g.outH = 180;
    // Crop appears only when the cut differs from the 320x240 source; scaling is left out because
    // the scaled size equals the cut.
    QCOMPARE(kxSpecFilters::cropChain(g, 320, 240), std::string("crop=320:180:0:30,setsar=1/1"));
    g.cropY = 0, g.cropH = 240, g.scaledW = 240, g.padX = 40;
    // The pad takes its 180 height from outH, set in the step before, and the 40 from padX.
    QCOMPARE(kxSpecFilters::cropChain(g, 320, 240),
             std::string("scale=240:180,pad=320:180:40:0:color=black,setsar=1/1"));
}

void TestKxInputSpec::effectAndVolumeChains()
{
    // With all values zero there is no filter; the last argument adds yadif, placed first.
    QCOMPARE(kxSpecFilters::effectChain(0, 0, 0, 0, 0), std::string());
    QCOMPARE(kxSpecFilters::effectChain(0, 0, 0, 0, 1), std::string("yadif"));
    // Brightness 10 becomes 0.1, contrast -20 becomes 1 - 0.2 = 0.8, and the fourth argument 50
    // becomes saturation 1.5; the third argument is the hue, -50 giving h=-90.
    QCOMPARE(kxSpecFilters::effectChain(10, -20, 0, 50, 0),
             std::string("eq=brightness=0.1:contrast=0.8:saturation=1.5"));
    QCOMPARE(kxSpecFilters::effectChain(0, 0, -50, 0, 1), std::string("yadif,hue=h=-90"));
    // Out-of-range values are held at the filter's limits.
    QCOMPARE(kxSpecFilters::effectChain(300, -300, 500, -300, 0),
             std::string("eq=brightness=1:contrast=0:saturation=0,hue=h=180"));
    // Volume 256 is full level and needs no filter; other values are divided by 256, so 128 gives
    // 0.5 and negatives give 0.
    QCOMPARE(kxSpecFilters::volumeChain(256), std::string());
    QCOMPARE(kxSpecFilters::volumeChain(128), std::string("volume=0.5"));
    QCOMPARE(kxSpecFilters::volumeChain(-4), std::string("volume=0"));
}

void TestKxInputSpec::filterValueEscaping()
{
    // Each special character of the option parser gets one backslash; then the graph
    // parser's characters (backslashes included) get one more.
    QCOMPARE(kxSpecFilters::escapeFilterValue("/a/b.mkv"), std::string("/a/b.mkv"));
    QCOMPARE(kxSpecFilters::escapeFilterValue("a:b"), std::string("a\\\\:b"));
    QCOMPARE(kxSpecFilters::escapeFilterValue("a,b;c[d]"), std::string("a\\,b\\;c\\[d\\]"));
    QCOMPARE(kxSpecFilters::escapeFilterValue("it's"), std::string("it\\\\\\'s"));
    QCOMPARE(kxSpecFilters::escapeFilterValue("x "), std::string("x\\\\ "));
    // The file name gets a "file:" prefix, and every colon in it is escaped for both parsers.
    QCOMPARE(kxSpecFilters::subtitleChain("/v/a:b.mkv", 1),
             std::string("subtitles=filename=file\\\\:/v/a\\\\:b.mkv:si=1"));
    // A time offset shifts the timestamps forward before the subtitle filter and back after it.
    QCOMPARE(kxSpecFilters::subtitleChain("/v/a.mkv", 2, 1.25),
             std::string("setpts=PTS+1.25/TB,subtitles=filename=file\\\\:/v/a.mkv:si=2,"
                         "setpts=PTS-1.25/TB"));
    // A negative stream index or an empty file name gives no chain at all.
    QCOMPARE(kxSpecFilters::subtitleChain("/v/a.mkv", -1), std::string());
    QCOMPARE(kxSpecFilters::subtitleChain("", 0), std::string());
}

void TestKxInputSpec::stereoChain_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<QString>("chain");
    QTest::addColumn<QSize>("size"); // of a 320 x 240 frame
    const QString moved = QStringLiteral(
        "split[kxleft][kxright];[kxright]crop=iw-8:ih:8:0,pad=iw+8:ih:0:0:color=black[kxmoved];");
    // Type 0 and type 30 give no chain, and the frame keeps its source size.
    QTest::newRow("off") << 0 << 25 << false << QString() << QSize(320, 240);
    QTest::newRow("one view of two") << 30 << 25 << false << QString() << QSize(320, 240);
    // With depth 25 on a 320-wide frame, the second view is moved 8 pixels by cropping its left
    // edge and padding its right, as the shared prefix shows.
    QTest::newRow("side by side") << 1 << 25 << false
                                  << moved + "[kxleft][kxmoved]hstack=inputs=2,setsar=1/1"
                                  << QSize(640, 240);
    // Swapping puts the moved view first; the half variants scale the joined frame back, so the
    // size stays 320x240.
    QTest::newRow("side by side, half, swapped")
        << 2 << 25 << true << moved + "[kxmoved][kxleft]hstack=inputs=2,scale=iw/2:ih,setsar=1/1"
        << QSize(320, 240);
    QTest::newRow("top and bottom")
        << 3 << 25 << false << moved + "[kxleft][kxmoved]vstack=inputs=2,setsar=1/1"
        << QSize(320, 480);
    QTest::newRow("top and bottom, half")
        << 4 << 25 << false << moved + "[kxleft][kxmoved]vstack=inputs=2,scale=iw:ih/2,setsar=1/1"
        << QSize(320, 240);
    // With depth 0 the second view is not moved: both outputs of the split go straight into the
    // stack.
    QTest::newRow("anaglyph without depth")
        << 10 << 0 << false
        << QStringLiteral("split[kxleft][kxright];[kxleft][kxright]hstack=inputs=2,"
                          "stereo3d=sbsl:arcg,setsar=1/1")
        << QSize(320, 240);
    // Anaglyph types stack the views side by side and let stereo3d merge them into one picture of
    // the source size.
    QTest::newRow("amber/blue full colour")
        << 19 << 25 << false
        << moved + "[kxleft][kxmoved]hstack=inputs=2,stereo3d=sbsl:aybc,setsar=1/1"
        << QSize(320, 240);
}

void TestKxInputSpec::stereoChain()
{
    QFETCH(int, type);
    QFETCH(int, depth);
    QFETCH(bool, swap);
    QFETCH(QString, chain);
    QFETCH(QSize, size);
    QCOMPARE(QString::fromStdString(kxSpecFilters::stereoChain(type, depth, swap, 320, 1, 1)),
             chain);
    int w = 0, h = 0;
    // stereoFrameSize reports what the chain produces: doubled width or height for full
    // side-by-side or top-and-bottom, the source size otherwise.
    kxSpecFilters::stereoFrameSize(type, 320, 240, w, h);
    QCOMPARE(QSize(w, h), size);
}

void TestKxInputSpec::pictureStages()
{
    kxSpecFilters::Picture p;
    p.sourceW = 640, p.sourceH = 480;
    p.frameW = 320, p.frameH = 240;
    p.outputW = 640, p.outputH = 480;
    // Nothing switched on: the whole picture stretched to the frame, nothing else.
    std::vector<std::string> stages = kxSpecFilters::pictureStages(p);
    QCOMPARE(int(stages.size()), int(kxSpecFilters::StageCount));
    QCOMPARE(stages[kxSpecFilters::EditStage], std::string("scale=320:240,setsar=1/1"));
    for (int i = kxSpecFilters::SubtitleStage; i < kxSpecFilters::StageCount; ++i)
        QVERIFY(stages[i].empty());
    // Edits given but not switched on are left out, as the converter leaves them out.
    p.crop.x = 100, p.crop.w = 200, p.crop.h = 200;
    p.brightness = 30;
    p.mark.w = 64, p.mark.h = 48;
    p.markPictureW = 10, p.markPictureH = 10;
    // Values for crop, brightness and mark have no effect until their switches are set.
    QCOMPARE(kxSpecFilters::pictureStages(p), stages);

    p.effectOn = p.cropOn = p.markOn = true;
    p.crop.zoom = kxSpecFilters::ZoomFull;
    p.subtitleFile = "/v/a.mkv";
    p.subtitleIndex = 0;
    p.mark.x = 20, p.mark.y = 10, p.mark.transparency = 25;
    p.stereoOutput = 12;
    stages = kxSpecFilters::pictureStages(p);
    // Brightness 30 becomes 0.3, and full zoom stretches the 200x200 cut at x 100 to the whole
    // 320x240 frame.
    QCOMPARE(stages[kxSpecFilters::EditStage],
             std::string("eq=brightness=0.3:contrast=1:saturation=1,crop=200:200:100:0,"
                         "scale=320:240,setsar=1/1"));
    QCOMPARE(stages[kxSpecFilters::SubtitleStage],
             std::string("subtitles=filename=file\\\\:/v/a.mkv:si=0"));
    // Place and size are output pixels, halved for a frame of half the output's size.
    QCOMPARE(stages[kxSpecFilters::WatermarkStage],
             std::string("[mark]scale=32:24,format=rgba,colorchannelmixer=aa=0.75[kxmark];"
                         "[in][kxmark]overlay=x=10:y=5[out]"));
    // Output type 12, no depth: both views unmoved, side by side into the anaglyph.
    QCOMPARE(stages[kxSpecFilters::StereoStage],
             std::string("split[kxleft][kxright];[kxleft][kxright]hstack=inputs=2,"
                         "stereo3d=sbsl:arcc,setsar=1/1"));
    // Picture subtitles come as a second input, scaled with the picture into the frame;
    // forced-only hides a text stream unless the stream itself is forced.
    p.subtitleBitmap = true;
    // A bitmap subtitle stream is scaled to the 320x240 frame and laid over the picture instead of
    // being drawn from the file.
    QCOMPARE(kxSpecFilters::pictureStages(p)[kxSpecFilters::SubtitleStage],
             std::string("[sub]scale=320:240,format=rgba[kxsub];"
                         "[in][kxsub]overlay=format=auto[out]"));
    p.subtitleForcedOnly = true;
    // Forced-only does not remove a bitmap stream.
    QVERIFY(!kxSpecFilters::pictureStages(p)[kxSpecFilters::SubtitleStage].empty());
    p.subtitleBitmap = false;
    // A text stream with forced-only gives no subtitle stage, until the stream itself is marked
    // forced.
    QVERIFY(kxSpecFilters::pictureStages(p)[kxSpecFilters::SubtitleStage].empty());
    p.subtitleStreamForced = true;
    QCOMPARE(kxSpecFilters::pictureStages(p)[kxSpecFilters::SubtitleStage],
             std::string("subtitles=filename=file\\\\:/v/a.mkv:si=0"));
    // An invisible mark is no stage; a mark without size takes the picture's.
    p.mark.transparency = 100;
    // Transparency 100 hides the mark completely, so the stage is left out.
    QVERIFY(kxSpecFilters::pictureStages(p)[kxSpecFilters::WatermarkStage].empty());
    p.mark.transparency = 0, p.mark.w = 0, p.mark.h = 0;
    // With no size of its own, the mark takes the 10x10 picture size, halved to 5x5; transparency
    // 0 needs no alpha filter.
    QCOMPARE(kxSpecFilters::pictureStages(p)[kxSpecFilters::WatermarkStage],
             std::string("[mark]scale=5:5,format=rgba[kxmark];[in][kxmark]overlay=x=10:y=5[out]"));
}

KX_TEST_MAIN(TestKxInputSpec)
#include "tst_kxinputspec.moc"
