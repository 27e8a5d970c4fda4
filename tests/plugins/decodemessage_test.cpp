#include "plugins/decoderequest.h"

#include "routines/textroutines.h"
#include "plugins/decoderbinding.h"

#include "pluginfixture.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QString field(const QByteArray &xml, const QString &element)
{
    const auto match = QRegularExpression("<" + element + ">([^<]*)</" + element + ">").match(QString::fromUtf8(xml));
    return match.hasMatch() ? match.captured(1) : QStringLiteral("(none)");
}

QStringList paramLines(const QByteArray &xml)
{
    QStringList lines;
    auto it = QRegularExpression("<line>([^<]*)</line>").globalMatch(QString::fromUtf8(xml));
    while (it.hasNext())
        lines << it.next().captured(1);
    return lines;
}

} // namespace

class DecodeMessageTest : public PluginTest
{
protected:
    void bindSample(const QString &param = {})
    {
        addDecoder(2, copyOf(sampleDecoder(), "dec.so"), param);
        libraries.LoadDecoderByIdx(2);
        ASSERT_TRUE(libraries.Decoder.IsBound());
    }
};

TEST_F(DecodeMessageTest, TheParameterBlockIsSentAsHexWithTheNulsCounted)
{
    const QByteArray plain = "sid=5\r\n\r\norigmsg=ABC\r\n\r\n";
    EXPECT_EQ(DecoderParameterBlock(5, {}, "ABC"), BytesToHex(plain.constData(), plain.size()));
    // A hex placeholder in the decoder's parameters turns the raw line into hex for the rest.
    const QByteArray hexed = "sid=5\r\nkey=1\r\norigmsg=41\r\n\r\norigmsg=41\r\n\r\n";
    EXPECT_EQ(DecoderParameterBlock(5, "key=1\r\n<!orig_msg_hex!>", "A"), BytesToHex(hexed.constData(), hexed.size()));

    bindSample();
    const QByteArray result = DecodeMessage(libraries, 5, "01010000", "ABC", -1);
    EXPECT_EQ(field(result, "dataLen"), "9");
    EXPECT_EQ(field(result, "paramLen"), QString::number(plain.size() * 2 + 1));
    EXPECT_EQ(paramLines(result), (QStringList{"sid=5", "origmsg=ABC"}));
    EXPECT_TRUE(result.contains("<type pos=\"0.0\" datlen=\"8\" dr=\"Status\">01</type>"));
}

TEST_F(DecodeMessageTest, ADecoderOutsideTheListGetsALoneNul)
{
    libraries.Decoder.LoadDecoderDll(copyOf(sampleDecoder(), "loose.so"), {});
    const QByteArray result = DecodeMessage(libraries, 5, "0A", "raw", -1);
    EXPECT_EQ(field(result, "paramLen"), "1");
    EXPECT_EQ(field(result, "dataLen"), "3");
}

TEST_F(DecodeMessageTest, WithoutADecoderTheMessageComesBack)
{
    EXPECT_EQ(DecodeMessage(libraries, 0, "0A0B", "raw", -1), "0A0B");
}

TEST_F(DecodeMessageTest, BadOutputsAreBoundedAndAlwaysReleased)
{
    bindSample();
    struct Case
    {
        QByteArray message;
        QByteArray expected;
    };
    const Case cases[] = {
        {"F0", ""},         // no buffer
        {"F1", "abc"},      // ten bytes, NUL fourth
        {"F2", ""},         // length 0: released, nothing taken
        {"F3", "<Frame>"},  // not XML: handed on as it is
        {"F4", "<Short/>"}, // length far beyond the buffer
        {"F5", ""},         // negative length
    };
    for (const Case &c : cases) {
        const QByteArray result = DecodeMessage(libraries, 0, c.message, "raw", -1);
        EXPECT_TRUE(result.startsWith(c.expected)) << c.message.constData();
        EXPECT_LT(result.size(), 64) << c.message.constData();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(result.isEmpty()) << c.message.constData();
        }
    }
}

TEST_F(DecodeMessageTest, AThrowingDecoderIsCaughtAndItsOutputStillTaken)
{
    addDecoder(3, variantPlugin("corv_dec_throwing"));
    libraries.LoadDecoderByIdx(3);
    ASSERT_TRUE(libraries.Decoder.IsBound());
    EXPECT_EQ(DecodeMessage(libraries, 0, "0A", "raw", -1), "<Partial/>");
}

TEST_F(DecodeMessageTest, ThePostProcessorGetsTheOutputAsHexOnlyUnderAProfile)
{
    bindSample();
    addProcessor(6, sampleProcessor());
    TProfileEntry &profile = addProfile(8);
    profile.iDecoderIdx = 2;
    profile.iPostprocIdx = 6;
    profile.sParamPostProc = QStringLiteral("mode=reverse");
    LoadPostProcessor(libraries.PostProcessor, 6, subFolder("ProfileProc_1"));
    ASSERT_TRUE(libraries.PostProcessor.HoldsModule());

    const QByteArray plain = DecodeMessage(libraries, 1, "F1", "raw", -1);
    EXPECT_EQ(plain, "abc");
    // The reversed hex of "abc\0defghi": its first NUL-free stretch ends the text.
    const QByteArray hex = BytesToHex("abc\0defghi", 10);
    QByteArray reversed = hex;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(DecodeMessage(libraries, 1, "F1", "raw", 8), reversed);

    profile.sParamPostProc = QStringLiteral("mode=unhex");
    EXPECT_EQ(DecodeMessage(libraries, 1, "F1", "raw", 8), "abc");
}

using DecodeMessageDeathTest = DecodeMessageTest;

// There is no catching a plug-in that faults: the program ends with it.
TEST_F(DecodeMessageDeathTest, AFaultingDecoderEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    addDecoder(3, variantPlugin("corv_dec_crash_on_f6"));
    libraries.LoadDecoderByIdx(3);
    ASSERT_TRUE(libraries.Decoder.IsBound());
    EXPECT_DEATH(DecodeMessage(libraries, 0, "F6", "raw", -1), "");
}

// ---- Decoding the selected line ----

class DecodeSelectionTest : public DecodeMessageTest
{
protected:
    QList<QByteArray> decode(TDecodeRequest request, const QByteArray &line, bool report = true)
    {
        QList<QByteArray> results;
        DecodeSelection(libraries, request, report, [&line] { return line; }, results);
        return results;
    }
};

TEST_F(DecodeSelectionTest, WithNeitherDecoderNorProfileTheHexDigitsAreTheResult)
{
    EXPECT_EQ(decode(SelectDecodeRequest({}), "t: 0A 0B"), QList<QByteArray>{"0A0B"});
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(decode(SelectDecodeRequest({}), "").isEmpty());
    EXPECT_EQ(notes, std::vector{TDecodeNote::ResultEmpty});
}

TEST_F(DecodeSelectionTest, ADecoderRequestDecodesTheLinesHexDigits)
{
    bindSample();
    const QList<QByteArray> results = decode({2, 1, false, -1, 1}, "rx 01 02 AA BB 12");
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results[0].contains("<check pos=\"4.0\" datlen=\"8\" dr=\"ok\">12</check>"))
        << results[0].toStdString();
    EXPECT_EQ(paramLines(results[0]), (QStringList{"sid=1", "origmsg=rx 01 02 AA BB 12"}));
}

TEST_F(DecodeSelectionTest, AnUnknownDecoderIdxGivesTheMessageEvenWithADecoderBound)
{
    bindSample();
    EXPECT_EQ(decode({77, 1, false, -1, 1}, "0A0B"), QList<QByteArray>{"0A0B"});
    notes.clear();
    libraries.UnloadDecodeLibraries();
    EXPECT_TRUE(decode({77, 1, false, -1, 1}, "0A0B").isEmpty());
    EXPECT_EQ(notes, std::vector{TDecodeNote::NoDecoderDefined});
}

TEST_F(DecodeSelectionTest, AMissingProfileWhileADecoderIsBoundFindsNoData)
{
    bindSample();
    EXPECT_TRUE(decode({-1, -1, true, 99, 1}, "0A0B").isEmpty());
    EXPECT_EQ(notes, std::vector{TDecodeNote::NoDataForDecoding});
    notes.clear();
    EXPECT_TRUE(decode({-1, -1, true, 99, 1}, "0A0B", false).isEmpty());
    EXPECT_TRUE(notes.empty());
}

TEST_F(DecodeSelectionTest, AProfileCutsPreProcessesDecodesAndPostProcesses)
{
    addDecoder(2, sampleDecoder());
    addProcessor(6, sampleProcessor());
    TProfileEntry &profile = addProfile(8);
    profile.iDecoderIdx = 2;
    profile.iDecMsgSid = 17;
    profile.iPreprocIdx = 6;
    profile.iPostprocIdx = 6;
    profile.sParamPreProc = QStringLiteral("mode=upper");
    profile.sParamPostProc = QStringLiteral("mode=unhex");
    profile.linePrefix.bActive = true;
    profile.linePrefix.msgStr[0][0] = QStringLiteral("frame ");
    profile.idxResultView = 2;

    TDecodeRequest request{-1, -1, true, 8, 1};
    QList<QByteArray> results;
    DecodeSelection(libraries, request, true, [] { return QByteArray("t=1 frame 0301aa a8"); }, results);
    ASSERT_EQ(results.size(), 1) << int(notes.size());
    EXPECT_EQ(request.ResultViewerIdx, 2);
    EXPECT_TRUE(results[0].contains("<JQT_RequestInputData>0301AA A8</JQT_RequestInputData>"))
        << results[0].toStdString();
    EXPECT_TRUE(results[0].contains("dr=\"Text\""));
    EXPECT_EQ(paramLines(results[0]), (QStringList{"sid=17", "origmsg=t=1 frame 0301aa a8"}));

    // A profile whose message type is gone hands back the prepared message.
    profile.iDecMsgSid = 3;
    results.clear();
    DecodeSelection(libraries, request, true, [] { return QByteArray("t=1 frame 0301aa a8"); }, results);
    EXPECT_EQ(results, QList<QByteArray>{"0301AA A8"});
}

TEST_F(DecodeSelectionTest, TheLowestActiveButtonThatIsDownChooses)
{
    IniSettings.DecoderIdx = 9;
    IniSettings.Decoder = true;
    IniSettings.DecoderResultViewer = 4;
    DecoderButtons[2] = {QString(), true, 3, -1, 5, true, false, false};
    DecoderButtons[3] = {QString(), false, -1, 7, -1, true, false, false};
    DecoderButtons[1] = {QString(), true, 1, -1, 1, false, false, false}; // inactive
    const auto down = [](int k) { return k == 1 || k == 2 || k == 3; };
    EXPECT_EQ(SelectDecodeRequest(down), (TDecodeRequest{3, 5, false, -1, 4}));
    EXPECT_EQ(SelectDecodeRequest([](int k) { return k == 3; }), (TDecodeRequest{-1, -1, true, 7, 4}));
    EXPECT_EQ(SelectDecodeRequest({}), (TDecodeRequest{9, -1, false, -1, 4}));
}
