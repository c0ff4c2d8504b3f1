// ecrtl40-setup: lays the sample installation out in a prefix.

#include "SampleSetup.h"

#include "platform/process.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Output cut short (| head) must not stop the setup half way.
    platform::process::ignoreBrokenPipes();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ecrsample::CommandLine line = ecrsample::parseCommandLine(args);
    if (!line.error.empty()) {
        std::cerr << "ecrtl40-setup: " << line.error << "\n\n" << ecrsample::usageText();
        return 2;
    }
    if (line.help) {
        std::cout << ecrsample::usageText();
        return 0;
    }
    return ecrsample::runSetup(line.options, std::cout, std::cerr);
}
