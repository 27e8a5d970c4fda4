// The host's share of a decode: 100,000 logged frames taken through the whole decoding road
// (profile rules, pre-processor, decoder call, result text) against the same plug-in calls made
// directly on inputs prepared beforehand. The road should cost at most twice the direct calls.
#include "engine/configlists.h"
#include "plugins/XmlDocPool.h"
#include "plugins/decoderbinding.h"
#include "plugins/decoderequest.h"
#include "plugins/msgpreparation.h"
#define CORVANA_PLUGIN_HOST
#include "plugins/sdk/corvana_plugin.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int LineCount = 100000;

std::vector<QByteArray> frameLines()
{
    std::vector<QByteArray> lines;
    lines.reserve(LineCount);
    for (int i = 0; i < LineCount; ++i) {
        const unsigned char payload[4] = {std::uint8_t(i), std::uint8_t(i >> 8), std::uint8_t(i * 7), 0x5A};
        unsigned char frame[7] = {2, 4, payload[0], payload[1], payload[2], payload[3], 0};
        for (int k = 0; k < 6; ++k)
            frame[6] ^= frame[k];
        lines.push_back("2024-03-18 09:00:00.790 [INFO ] bus   - rx frame=" +
                        QByteArray(reinterpret_cast<const char *>(frame), 7).toHex());
    }
    return lines;
}

// The configuration lists of the shipped profile: the sample decoder, the sample processor in
// capitals mode before it, the frame text cut after "frame=".
struct Road
{
    Road()
    {
        AddNoneDecoderEntry();
        AddNonePreprocEntry();
        AddNoneProfileEntry();
        auto decoder = std::make_unique<TDecoderListEntry>();
        decoder->idx = 0;
        decoder->sDllFn = QStringLiteral(CORVANA_SAMPLE_DECODER);
        auto message = std::make_unique<TDecoderMsgEntry>();
        message->iSid = 2;
        message->pDecoder = decoder.get();
        decoder->msgList.push_back(std::move(message));
        DecoderList.push_back(std::move(decoder));
        auto processor = std::make_unique<TPreprocEntry>();
        processor->idx = 1; // as the shipped list numbers it
        processor->sDllFn = QStringLiteral(CORVANA_SAMPLE_PROCESSOR);
        PreprocList.push_back(std::move(processor));
        auto profile = std::make_unique<TProfileEntry>();
        profile->idx = 0;
        profile->iDecoderIdx = 0;
        profile->iDecMsgSid = 2;
        profile->iPreprocIdx = 1;
        profile->sParamPreProc = QStringLiteral("mode=upper");
        profile->linePrefix.bActive = true;
        profile->linePrefix.msgStr[0][0] = QStringLiteral("frame=");
        ProfileList.push_back(std::move(profile));
        libraries.LoadProfileLibraries(0);
        if (!libraries.Decoder.IsBound() || !libraries.PreProcessor.HoldsModule())
            std::abort();
    }
    ~Road()
    {
        libraries.UnloadDecodeLibraries();
        FreeDecoderList();
        FreePreprocList();
        FreeProfileList();
    }

    QTemporaryDir folder;
    TXmlDocPool pool{5};
    TDecoderLibraries libraries{folder.path() + QLatin1Char('/'), &pool, {}};
};

void BM_WholeRoad(benchmark::State &state)
{
    const std::vector<QByteArray> lines = frameLines();
    Road road;
    for (auto _ : state) {
        // The result list is shown and emptied every MaxDecodings (100) results, as when an area
        // is decoded.
        QStringList results;
        int decoded = 0;
        for (const QByteArray &line : lines) {
            const TPreparedMessage prepared = MessageOfLine(line, 0, road.libraries.PreProcessor, {});
            const QByteArray result = DecodeMessage(road.libraries, 2, prepared.Message, prepared.RawLine, 0);
            if (result.isEmpty())
                continue;
            results.append(QString::fromUtf8(result));
            if (results.size() == 100) {
                decoded += int(results.size());
                benchmark::DoNotOptimize(results);
                results.clear();
            }
        }
        if (decoded + results.size() != LineCount)
            state.SkipWithError("a line was not decoded");
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}

// The calls the road makes, on inputs that were prepared before timing.
void BM_DirectPluginCalls(benchmark::State &state)
{
    const std::vector<QByteArray> lines = frameLines();
    Road road;
    struct Inputs
    {
        QByteArray cut, preParameters, message, block;
    };
    std::vector<Inputs> inputs;
    inputs.reserve(lines.size());
    for (const QByteArray &line : lines) {
        Inputs in;
        in.cut = line.mid(line.indexOf("frame=") + 6);
        in.preParameters = ReplaceMsgPlaceholders("mode=upper", line);
        in.message = MessageOfLine(line, 0, road.libraries.PreProcessor, {}).Message;
        in.block = DecoderParameterBlock(2, {}, line);
        inputs.push_back(std::move(in));
    }
    const auto process =
        road.libraries.PreProcessor.Module()->resolve<StartDataProcessorMsg_t>("StartDataProcessorMsg");
    const auto decode = road.libraries.Decoder.StartDataProcessorMsg;
    for (auto _ : state) {
        for (const Inputs &in : inputs) {
            char *buffer = nullptr;
            std::int32_t length = 0;
            process(in.cut.constData(), in.preParameters.constData(), std::int32_t(in.cut.size()),
                    std::int32_t(in.preParameters.size()), &buffer, &length);
            std::free(buffer);
            buffer = nullptr;
            length = 0;
            decode(in.message.constData(), in.block.constData(), std::int32_t(in.message.size() + 1),
                   std::int32_t(in.block.size() + 1), &buffer, &length);
            benchmark::DoNotOptimize(buffer);
            std::free(buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}

} // namespace

BENCHMARK(BM_WholeRoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectPluginCalls)->Unit(benchmark::kMillisecond);
