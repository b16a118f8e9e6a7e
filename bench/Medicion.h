#pragma once
// Side-by-side measurement of a job and its bare anchor within one benchmark run: each
// iteration runs both, one after the other, so the ratio of a pair is read on the same machine
// state; the counters carry the median ratio and the peak memory that each side added.
//
// The machine the benchmarks run on is shared: ratios are taken on processor time (user and
// system), which other processes do not inflate as they do the wall clock; wall times are
// reported beside them.

#include <QByteArrayList>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace medicion {

struct Corrida {
    double cpu = 0;   // processor seconds, user and system
    double pared = 0; // wall seconds
    long picoKB = 0;  // peak memory added over what was resident before, or the process's own
    bool ok = false;
};

inline double SegundosCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double Segundos(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

// Resident memory of this process in kB.
inline long ResidenteKB() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Runs 'trabajo' in this process: its times only.
inline Corrida Mide(const std::function<void()>& trabajo) {
    const double c0 = SegundosCpu();
    const auto t0 = std::chrono::steady_clock::now();
    trabajo();
    const auto t1 = std::chrono::steady_clock::now();
    return {SegundosCpu() - c0, std::chrono::duration<double>(t1 - t0).count(), 0, true};
}

// Runs 'trabajo' in a copy of this process (fork), so that its peak memory is its own: the
// child's peak resident size less what the parent had resident when it was copied. The child
// shares the parent's files: it must not be started while a transaction is open.
inline Corrida MideAparte(const std::function<void()>& trabajo) {
    const long antes = ResidenteKB();
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        trabajo();
        _exit(0);
    }
    int estado = 0;
    rusage uso{};
    wait4(pid, &estado, 0, &uso);
    const auto t1 = std::chrono::steady_clock::now();
    return {Segundos(uso.ru_utime) + Segundos(uso.ru_stime),
            std::chrono::duration<double>(t1 - t0).count(), std::max(0L, uso.ru_maxrss - antes),
            WIFEXITED(estado) && WEXITSTATUS(estado) == 0};
}

// Runs a program to its end, its standard output to 'salida' (empty: /dev/null); its times
// and its own peak memory.
inline Corrida Proceso(const QByteArrayList& argumentos, const QByteArray& salida = {}) {
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1,
                                     salida.isEmpty() ? "/dev/null" : salida.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const QByteArray& a : argumentos)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (error != 0)
        return {};
    int estado = 0;
    rusage uso{};
    wait4(pid, &estado, 0, &uso);
    const auto t1 = std::chrono::steady_clock::now();
    return {Segundos(uso.ru_utime) + Segundos(uso.ru_stime),
            std::chrono::duration<double>(t1 - t0).count(), uso.ru_maxrss,
            WIFEXITED(estado) && WEXITSTATUS(estado) == 0};
}

inline double Mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One benchmark iteration per pair: the anchor and the job, their order alternating between
// iterations so that neither always runs on a warmer cache. The benchmark's time is the job's
// processor time; the counters give the median ratio job/anchor (processor time, and wall
// time), the median times and the peak memory each side added.
template <class Ancla, class Trabajo>
void CorrePares(benchmark::State& state, long alumnos, Ancla ancla, Trabajo trabajo) {
    std::vector<double> cpu, cpuAncla, pared, paredAncla, razon, razonPared, pico, picoAncla;
    bool anclaPrimero = true;
    for (auto _ : state) {
        Corrida a, t;
        if (anclaPrimero) {
            a = ancla();
            t = trabajo();
        } else {
            t = trabajo();
            a = ancla();
        }
        anclaPrimero = !anclaPrimero;
        if (!a.ok || !t.ok || a.cpu <= 0 || a.pared <= 0) {
            state.SkipWithError("a run failed");
            return;
        }
        cpu.push_back(t.cpu);
        cpuAncla.push_back(a.cpu);
        pared.push_back(t.pared);
        paredAncla.push_back(a.pared);
        razon.push_back(t.cpu / a.cpu);
        razonPared.push_back(t.pared / a.pared);
        pico.push_back(double(t.picoKB) / 1024);
        picoAncla.push_back(double(a.picoKB) / 1024);
        state.SetIterationTime(t.cpu);
    }
    state.counters["razon"] = Mediana(razon);
    state.counters["razon_pared"] = Mediana(razonPared);
    state.counters["ms"] = Mediana(cpu) * 1e3;
    state.counters["ms_ancla"] = Mediana(cpuAncla) * 1e3;
    state.counters["pico_MB"] = Mediana(pico);
    state.counters["pico_ancla_MB"] = Mediana(picoAncla);
    if (Mediana(picoAncla) > 0)
        state.counters["razon_pico"] = Mediana(pico) / Mediana(picoAncla);
    if (alumnos > 0)
        state.counters["us_por_alumno"] = Mediana(cpu) * 1e6 / double(alumnos);
}

} // namespace medicion
