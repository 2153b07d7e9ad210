#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CalmMotion.h"
#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/GameContext.h"
#include "app/LargeText.h"
#include "app/SoundLevels.h"
#include "app/Startup.h"
#include "board/FeatureViewTable.h"
#include "core/RegularFile.h"
#include "core/UtilityBasic.h"
#include "lobby/SceneCatalogue.h"
#include "platform/AlertDialog.h"
#include "platform/AssetRoot.h"
#include "platform/DesktopDevice.h"
#include "platform/LoggedAudio.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "services/AdVideoScreen.h"
#include "services/PurchaseSheet.h"
#include "services/ServiceScript.h"
#include "services/Services.h"
#include "slots/BoardLoader.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/PageHooks.h"
#include "platform/web/WebPackages.h"
#endif

int main(int argc, char** argv) {
    std::string error;
    const auto options = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "slots: " << error << "\n" << CommandLine::usage();
        return 2;
    }
    if (options->help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (options->script && !options->headless) {
        std::cerr << "slots: --script needs --headless\n";
        return 2;
    }
    // A script file is read whole before start-up: a folder, a FIFO or a device is refused rather than
    // run as an empty script or waited on, and its size is capped.
    std::istringstream scriptFile;
    if (options->script && *options->script != "-") {
        constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
        FileText text = readRegularFile(*options->script, kMaxScriptBytes);
        if (text.state != FileState::read) {
            std::cerr << "slots: cannot read script '" << *options->script << "': " << text.error << "\n";
            return 2;
        }
        scriptFile.str(std::move(text.text));
    }

    // Step 1: the boards, data files of the asset root (and of --boards-dir). A file that breaks a rule
    // stops the game here with one line naming it, before anything reads a board.
    const std::filesystem::path assetRoot = findAssetRoot(options->assetsDir);
    std::vector<std::filesystem::path> extraBoards;
    if (options->boardsDir)
        extraBoards.emplace_back(*options->boardsDir);
    if (const std::string refusal = loadBoards(assetRoot / "data" / "boards", extraBoards);
        !refusal.empty()) {
        std::cerr << "slots: " << refusal << "\n";
        return 1;
    }
    // Each board's screen: its look and a view for each of its features.
    if (const std::string refusal = checkBoardViews(); !refusal.empty()) {
        std::cerr << "slots: " << refusal << "\n";
        return 1;
    }

    Runtime::Options clock;
    if (options->headless) {
        // Headless runs on the virtual clock; the wall clock starts at the real time and moves with it.
        Runtime probe;
        clock.virtualWall = true;
        clock.wallBaseSeconds = probe.wallSeconds();
    }
    Runtime runtime(clock);
    const std::filesystem::path dataFolder =
        options->dataDir ? std::filesystem::path(*options->dataDir) : defaultDocumentsFolder();
    // One game per data folder, for the whole run: a second game saving its own copy of the record
    // would undo what the first one paid for.
    const DataFolderLock folderLock(dataFolder);
    if (folderLock.takenByAnother()) {
        std::cerr << "slots: another game is already running on " << dataFolder.string()
                  << "; quit it first or start with another --data-dir\n";
        return 1;
    }
    if (folderLock.unlockable()) {
        std::cerr << "slots: cannot lock " << dataFolder.string() << " (" << folderLock.problem()
                  << "), so another game could write the same record; start with another --data-dir\n";
        return 1;
    }
    UtilityLoadsave loadsave(dataFolder);
#ifdef __EMSCRIPTEN__
    // The browser keeps the folder in memory: each save goes on to the page's lasting storage.
    loadsave.afterSave = [](std::string_view) { web::persistDocuments(); };
#endif
    GameContext context(runtime, std::move(loadsave), options->seed.value_or(Random::osSeed()));

    // Step 2: the platform services. Declared after the context, so it goes first at the end.
    PlatformOptions platformOptions;
    platformOptions.headless = options->headless;
    platformOptions.width = options->width;
    platformOptions.height = options->height;
    platformOptions.simulator = options->simulator;
    platformOptions.assetRoot = assetRoot;
    auto platform = Platform::create(runtime, platformOptions);
    if (!platform)
        return 1;
    context.device = &platform->device();
    context.audio = &platform->audio();
    context.alerts = &platform->alerts();
    context.scenes = &platform->scenes();
#ifdef __EMSCRIPTEN__
    // The boards' pictures and sounds come after start-up, each when first needed.
    web::WebPackages boardPackages;
    context.packages = &boardPackages;
#endif
    context.stage = &platform->stage();
    context.scriptCommands = &platform->commands();
    context.stateFields = &platform->stateFields();
    defineScenes(platform->scenes(), context);

    // Steps 4 to 6. The services go before the platform at the end: the video screen is on its stage.
    AdVideoScreen videoScreen(platform->stage());
    PurchaseSheet purchaseSheet(platform->stage());
    std::unique_ptr<Services> services;
    auto initialiseOutsideServices = [&] {
        services =
            startServices(context, *options, ServiceOptions{platformOptions.assetRoot, &std::cerr, nullptr});
        services->setVideoPresenter(&videoScreen);
        // Headless, a purchase waits for the script's "store" command instead of a confirmation.
        if (!options->headless)
            services->setStorePresenter(&purchaseSheet);
        registerServiceScriptCommands(*services, platform->commands(), platform->stateFields());
    };

    // Key names come from the file: escaped and cut, and a flood of them counted in one line.
    int repairedShown = 0;
    for (const auto& key : runStartup(context, initialiseOutsideServices)) {
        if (key == "totalSpinTimes.Total" || key == "freeCoinsAdNextShowTime" ||
            key == "lastReviewSpinNumber")
            continue;
        if (++repairedShown <= UtilityBasic::kMaxNoticeLines) {
            std::cerr << "slots: gamesettings.json: '" << UtilityBasic::printable(key)
                      << "' was missing, of the wrong type or out of its range; repaired\n";
        }
    }
    if (repairedShown > UtilityBasic::kMaxNoticeLines) {
        std::cerr << "slots: gamesettings.json: " << repairedShown - UtilityBasic::kMaxNoticeLines
                  << " more keys repaired\n";
    }
    // The comfort choices the record holds, followed from now on as the record changes.
    followSoundLevels(context);
    followCalmMode(context, platform->scenes(), platform->alerts());
    followLargeText(context, platform->alerts());
#ifdef __EMSCRIPTEN__
    // Saves last once the page has written them back: purchases wait for it, and the player hears
    // when it cannot.
    context.lastingSaves.setReport([] {
        const web::StorageState page = web::storageState();
        return StorageReport{page.kept, page.failing, page.requested, page.stored};
    });
    runtime.addFrameCallback([&context](double) { context.lastingSaves.poll(*context.alerts); });
    // Another tab takes the game over: the record as it stands (count-ups included) goes with it.
    web::onHandOver([&context] { context.saveSettings(); });
#endif

    int exitCode = 0;
    if (!options->headless) {
        exitCode = platform->runWindow();
    } else if (!options->script) {
        std::istringstream none;
        exitCode = platform->runScript(none, std::cout, std::cerr);
    } else {
        std::istream& script = *options->script == "-" ? std::cin : scriptFile;
        exitCode = platform->runScript(script, std::cout, std::cerr);
    }
    // Count-up steps are not saved one by one: the record as it stands now reaches the file at the end.
    context.saveSettings();
    return exitCode;
}
