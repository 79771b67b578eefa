/*
 * Serialises an event description into one EVT0 image: header, name records of a fixed size,
 * labels, then the commands at a 16-byte boundary. The commands' offset is known only after the
 * tables, so its header field is first written as 0 and then patched.
 */
#include "formats3d/Evt0Writer.h"

#include "formats2d/ByteWriter.h"

namespace formats3d_tools {

using formats2d_tools::ByteWriter;

Evt0Command Cmd(int32_t type, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7)
{
    Evt0Command c;
    c.type = type;
    const int32_t a[7] = {a1, a2, a3, a4, a5, a6, a7};
    for (int i = 0; i < 7; ++i)
        c.a[i] = a[i];
    return c;
}

std::vector<uint16_t> LabelCommands(const std::vector<Evt0Command>& commands)
{
    std::vector<uint16_t> out;
    for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i].type == 9)
            out.push_back(uint16_t(i));
    return out;
}

std::vector<uint8_t> WriteEvt0(const Evt0File& file)
{
    if (!file.labels.empty() && !file.names[5].empty())
        return {};
    // Each name needs at least one zero after it, so 32 characters in a 32-byte record are
    // refused; a table's count must also fit 16 bits.
    for (const auto& table : file.names)
        for (const std::string& n : table)
            if (n.size() >= file.recordSize || table.size() > 0xFFFF)
                return {};
    ByteWriter out;
    out.Bytes("EVT0", 4);
    out.Zeros(12);
    const size_t streamField = out.Size();
    out.U32(0);
    out.U32(file.recordSize);
    out.Zeros(8);
    for (int t = 0; t < 4; ++t)
        out.U16(uint16_t(file.names[t].size()));
    // The label count sits between those of tables 3 and 4, although the labels themselves follow
    // the names.
    out.U16(uint16_t(file.labels.size()));
    out.U16(uint16_t(file.names[4].size()));
    out.U16(uint16_t(file.names[5].size()));
    out.Zeros(2);
    for (const auto& table : file.names)
        for (const std::string& n : table) {
            out.Bytes(n.data(), n.size());
            out.Zeros(file.recordSize - n.size());
        }
    for (uint16_t label : file.labels)
        out.U16(label);
    while (out.Size() % 16)
        out.U8(0);
    out.PatchU32(streamField, uint32_t(out.Size()));
    // Each command takes 32 bytes: the type and seven arguments.
    for (const Evt0Command& c : file.commands) {
        out.U32(uint32_t(c.type));
        for (int32_t a : c.a)
            out.U32(uint32_t(a));
    }
    return out.bytes;
}

} // namespace formats3d_tools
