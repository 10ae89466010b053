#pragma once

#include "plugin/VelquistFwkPlugin.h"
#include "tests/support/TestHost.h"

// The plug-in, linked into the test so that its pauses can be skipped, in a host.
class PluginFixture : public Machine
{
protected:
    PluginFixture()
    {
        InstallWirelessDevice();
        seam::Sleep = [](DWORD) {};
        m_host.plugin = std::make_unique<CVelquistFwkPlugin>();
    }

    ~PluginFixture() override
    {
        m_host.Release();
        CSkinResource::ReleaseInstance();
    }

    void OpenAndTickAll()
    {
        ASSERT_TRUE(m_host.Open());
        m_tool.TickAll();
        m_host.calls.clear();
    }

    TestHost m_host;
    ToolView& m_tool = m_host.tool;
};
