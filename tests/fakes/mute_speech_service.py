#!/usr/bin/python3
"""A stand-in for a speech-dispatcher that has stopped answering, as one whose sound output hangs
does: it takes every connection on the unix socket given and never replies.

    mute_speech_service.py <socket path>
"""
import socket
import sys


def main():
    server = socket.socket(socket.AF_UNIX)
    server.bind(sys.argv[1])
    server.listen(8)
    held = []
    while True:
        connection, _ = server.accept()
        held.append(connection)


if __name__ == "__main__":
    main()
