#pragma once
// The messages of a generated decoder result: three fields each, one of them a bit field, with
// values that differ from message to message.
#include <cstdio>
#include <ostream>

inline void writeDecoderMessages(std::ostream &out, int messages)
{
    char line[256];
    for (int i = 0; i < messages; ++i) {
        std::snprintf(line, sizeof line,
                      "<Msg pos=\"0.0\" datlen=\"64\"><Id pos=\"0.0\" datlen=\"8\">%02X</Id>"
                      "<Len pos=\"1.0\" lenpos=\"1\" datpos=\"2\" datlen=\"4\">%08X</Len>"
                      "<Bits pos=\"6.3\" datlen=\"9\">%03X</Bits></Msg>\n",
                      i & 0xff, unsigned(i), unsigned(i & 0x1ff));
        out << line;
    }
}
