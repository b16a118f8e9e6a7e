#pragma once
// A tiny SMTP server on 127.0.0.1 for the tests: it answers one connection at a time in a
// thread of its own and records what the client said.

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

class ServidorSMTP {
public:
    // 'codigoRcpt' answers every RCPT TO (550 refuses the recipient); 'conAuth' offers AUTH PLAIN.
    explicit ServidorSMTP(int codigoRcpt = 250, bool conAuth = false);
    ~ServidorSMTP();
    ServidorSMTP(const ServidorSMTP&) = delete;
    ServidorSMTP& operator=(const ServidorSMTP&) = delete;

    int puerto() const { return puerto_; }
    // The client's command lines, in order (DATA's content is apart).
    QStringList comandos() const;
    // The message as received, dot-stuffing undone, lines ending in CR LF.
    QByteArray datos() const;
    // The user and password of AUTH PLAIN, decoded.
    QString usuario() const;
    QString clave() const;

private:
    void atiende();
    void conversa(int s);

    int escucha_ = -1;
    int puerto_ = 0;
    int codigoRcpt_;
    bool conAuth_;
    std::atomic<bool> fin_{false};
    std::thread hilo_;
    mutable std::mutex m_;
    QStringList comandos_;
    QByteArray datos_;
    QString usuario_, clave_;
};
