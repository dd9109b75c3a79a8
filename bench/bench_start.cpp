// The game's program from its start: to the first control reply, to the title taking a tap, and
// to the end of a screenshot run at 0 s; and the peak memory of a headless stage. Each beside the
// floor of starting the same program at all (--help: loading and linking, then exit), in the same
// run. Goals: the first reply within 40 ms, the screenshot run over within 100 ms, a stage under
// 64 MB.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::filesystem::path DataDirectory() {
    const std::filesystem::path directory = std::filesystem::temp_directory_path() / "wispwhirl-bench-start";
    std::filesystem::create_directories(directory);
    return directory;
}

// The game's program with its standard input and output on pipes; standard error is dropped.
class Game {
public:
    explicit Game(std::vector<std::string> arguments) {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        arguments.insert(arguments.begin(), WISPWHIRL_GAME_PROGRAM);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        started = Clock::now();
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input = fdopen(in[1], "w");
        output = fdopen(out[0], "r");
    }
    ~Game() {
        if (input != nullptr) std::fclose(input);
        if (output != nullptr) std::fclose(output);
        if (pid > 0 && !waited) waitpid(pid, nullptr, 0);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool Running() const { return pid > 0 && input != nullptr && output != nullptr; }

    void Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), input);
        std::fflush(input);
    }

    std::string Reply() {
        std::string line;
        for (int c = std::fgetc(output); c != EOF && c != '\n'; c = std::fgetc(output)) line += static_cast<char>(c);
        return line;
    }

    // Waits for the end; the time from the start and the peak memory in MB.
    double WaitMillis(double* peakMegabytes = nullptr) {
        std::fclose(input);
        input = nullptr;
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        waited = true;
        if (peakMegabytes != nullptr) *peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
        return Since();
    }

    double Since() const { return Millis(Clock::now() - started); }

private:
    pid_t pid = -1;
    FILE* input = nullptr;
    FILE* output = nullptr;
    bool waited = false;
    Clock::time_point started;
};

const std::string dataDirectory = DataDirectory().string();

std::vector<std::string> Headless(std::vector<std::string> more) {
    std::vector<std::string> arguments = {"--headless", "--data-dir", dataDirectory, "--seed", "24"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The floor, measured between the runs it is the floor of: the same program asked for its usage.
double FloorMillis() {
    Game game({"--help"});
    return game.WaitMillis();
}

// Medians: a run the busy machine held up is far off, and a median passes over it.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void Report(benchmark::State& state, const std::vector<double>& runs, const std::vector<double>& floors) {
    state.counters["ms"] = Median(runs);
    state.counters["floor ms"] = Median(floors);
}

void BM_StartToFirstReply(benchmark::State& state) {
    std::vector<double> runs;
    std::vector<double> floors;
    for (auto _ : state) {
        floors.push_back(FloorMillis());
        Game game(Headless({"--control"}));
        if (!game.Running()) state.SkipWithError("the game's program did not start");
        game.Send(R"({"cmd":"state"})");
        game.Reply();
        runs.push_back(game.Since());
        game.Send(R"({"cmd":"quit"})");
        game.WaitMillis();
    }
    Report(state, runs, floors);
}
BENCHMARK(BM_StartToFirstReply)->Unit(benchmark::kMillisecond)->Iterations(20);

// A tap in the middle of the title, then a frame to take it: the reply to that frame's step.
void BM_StartToTitleTap(benchmark::State& state) {
    std::vector<double> runs;
    std::vector<double> floors;
    for (auto _ : state) {
        floors.push_back(FloorMillis());
        Game game(Headless({"--control"}));
        game.Send(R"({"cmd":"touch","phase":"down","x":360,"y":640,"space":"canvas"})");
        game.Send(R"({"cmd":"step","seconds":0.02})");
        game.Send(R"({"cmd":"touch","phase":"up","x":360,"y":640,"space":"canvas"})");
        game.Send(R"({"cmd":"step","seconds":0.02})");
        for (int i = 0; i < 4; ++i) game.Reply();
        runs.push_back(game.Since());
        game.Send(R"({"cmd":"quit"})");
        game.WaitMillis();
    }
    Report(state, runs, floors);
}
BENCHMARK(BM_StartToTitleTap)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ScreenshotAtZero(benchmark::State& state) {
    const std::string picture = (DataDirectory() / "title.png").string();
    std::vector<double> runs;
    std::vector<double> floors;
    for (auto _ : state) {
        floors.push_back(FloorMillis());
        Game game(Headless({"--screenshot", picture, "--after", "0"}));
        runs.push_back(game.WaitMillis());
    }
    Report(state, runs, floors);
}
BENCHMARK(BM_ScreenshotAtZero)->Unit(benchmark::kMillisecond)->Iterations(20);

constexpr std::chrono::seconds soundWorkerSeconds{2};

// A minute of the full board's stage with a link every two seconds.
void BM_StagePeakMemory(benchmark::State& state) {
    double peak = 0.0;
    for (auto _ : state) {
        Game game(Headless({"--control"}));
        game.Send(R"({"cmd":"start","stage":850,"seed":24})");
        game.Send(R"({"cmd":"step","seconds":4})");
        int replies = 2;
        for (int link = 0; link < 30; ++link) {
            game.Send(R"({"cmd":"touch","phase":"down","x":0,"y":-3.5})");
            game.Send(R"({"cmd":"step","seconds":0.1})");
            game.Send(R"({"cmd":"touch","phase":"up","x":0,"y":-3.5})");
            game.Send(R"({"cmd":"step","seconds":1.9})");
            replies += 4;
        }
        game.Send(R"({"cmd":"state"})");
        for (int i = 0; i <= replies; ++i) game.Reply();
        // The stage's minute went by in well under a second: the sound worker is given the wall
        // time it has in a player's minute to make every clip.
        std::this_thread::sleep_for(soundWorkerSeconds);
        game.Send(R"({"cmd":"quit"})");
        double megabytes = 0.0;
        game.WaitMillis(&megabytes);
        peak = std::max(peak, megabytes);
    }
    state.counters["peak MB"] = peak;
    state.counters["goal MB"] = 64;
}
BENCHMARK(BM_StagePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
