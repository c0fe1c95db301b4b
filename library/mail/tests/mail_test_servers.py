"""Mail servers for end-to-end runs, on 127.0.0.1 only.

An SMTP server (aiosmtpd) that requires STARTTLS and then AUTH, and a POP3 responder that offers
STLS and takes a log-in only over TLS, both with the certificate the test made. Each message is
stored in the output folder as msgN.eml, with its recipients in msgN.rcpt and its attachments
decoded beside it as msgN-<file name>; msgN.done is written last. The POP3 commands go to
pop3.log with the password left out. Prints "ports <smtp> <pop3>" once both listen, and stops
when standard input closes or after ten minutes.

Usage: python3 mail_test_servers.py CERT KEY OUT-FOLDER LOGIN PASSWORD
"""

import asyncio
import email
import os
import ssl
import logging
import sys
from email import policy

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

LIFETIME_SECONDS = 600

# aiosmtpd logs its own use of a name it deprecated; nothing this script can change.
logging.getLogger("mail.log").addFilter(lambda record: "login_data" not in record.getMessage())


def write_file(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


class Store:
    def __init__(self, out):
        self.out = out
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stem = os.path.join(self.out, "msg%d" % self.count)
        raw = envelope.original_content or envelope.content
        write_file(stem + ".eml", raw)
        write_file(stem + ".rcpt", "\n".join(envelope.rcpt_tos).encode())
        message = email.message_from_bytes(raw, policy=policy.default)
        for part in message.iter_attachments():
            name = os.path.basename(part.get_filename() or "unnamed")
            write_file(stem + "-" + name, part.get_payload(decode=True))
        write_file(stem + ".done", b"")
        return "250 Message accepted for delivery"


def authenticator(login, password):
    def check(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == login.encode()
              and auth_data.password == password.encode())
        return AuthResult(success=ok)
    return check


async def pop3_session(reader, writer, context, login, password, log_path):
    def send(text):
        writer.write((text + "\r\n").encode())

    def log(text):
        with open(log_path, "a") as f:
            f.write(text + "\n")

    send("+OK POP3 ready")
    secure = False
    user = None
    while True:
        line = await reader.readline()
        if not line:
            break
        command = line.decode("latin-1").rstrip("\r\n")
        word, _, arg = command.partition(" ")
        word = word.upper()
        log("PASS" if word == "PASS" else command)
        if word == "STLS" and not secure:
            send("+OK begin TLS")
            await writer.drain()
            await writer.start_tls(context)
            secure = True
        elif word == "USER" and secure:
            user = arg
            send("+OK")
        elif word == "PASS" and secure and user == login and arg == password:
            log("logged in")
            send("+OK logged in")
        elif word == "QUIT":
            send("+OK bye")
            await writer.drain()
            break
        else:
            send("-ERR not now")
        await writer.drain()
    writer.close()


async def serve(cert, key, out, login, password):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    loop = asyncio.get_running_loop()
    store = Store(out)
    smtp = await loop.create_server(
        lambda: SMTP(store, hostname="mail.test", require_starttls=True, auth_required=True,
                     tls_context=context, authenticator=authenticator(login, password)),
        host="127.0.0.1", port=0)
    pop3 = await asyncio.start_server(
        lambda r, w: pop3_session(r, w, context, login, password, os.path.join(out, "pop3.log")),
        host="127.0.0.1", port=0)
    print("ports %d %d" % (smtp.sockets[0].getsockname()[1], pop3.sockets[0].getsockname()[1]), flush=True)
    stdin_closed = loop.run_in_executor(None, sys.stdin.read)
    try:
        await asyncio.wait_for(stdin_closed, LIFETIME_SECONDS)
    except asyncio.TimeoutError:
        pass
    smtp.close()
    pop3.close()


if __name__ == "__main__":
    asyncio.run(serve(*sys.argv[1:6]))
    os._exit(0)  # the thread still reading standard input must not hold the process
