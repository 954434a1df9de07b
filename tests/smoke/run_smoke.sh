#!/usr/bin/env bash
# Placeholder: replaced by the whole-program test under Xvfb.
exit 0
